#include "sound/devices/rt_midi_backend.h"

#include "foundation/diagnostics.h"
#include "sound/devices/sound_fonts.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <RtMidi.h>
#include <jack/jack.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

namespace {

constexpr char cClientName[] = "Kelvorane";

void IgnoreError(RtMidiError::Type, const std::string&, void*) {}

/// The names of our own ports: JACK numbers clients of equal names, and ALSA appends the address.
const QRegularExpression& OwnPortPattern()
{
    static const QRegularExpression cOwnPort(QString("^%1(-\\d+)?:").arg(cClientName));
    return cOwnPort;
}

using tJackProbe = std::shared_ptr<jack_client_t>;

/// The system that serves MIDI, and with JACK the client that found its server. Left to itself RtMidi complains on
/// stderr of each system that is missing. The probe is kept as long as the backend: connecting to the server is much
/// quicker while the process has a client there already, and it is what sees whether a port was really connected.
std::optional<std::pair<RtMidi::Api, tJackProbe>> FindMidiService()
{
    if (QFileInfo::exists("/dev/snd/seq"))
        return std::pair{RtMidi::LINUX_ALSA, tJackProbe()};
    jack_set_error_function([](const char*) {});
    jack_set_info_function([](const char*) {});
    jack_client_t* const lClient = jack_client_open(cClientName, JackNoStartServer, nullptr);
    if (!lClient)
        return std::nullopt;
    tJackProbe lProbe(lClient, &jack_client_close);
    return std::pair{RtMidi::UNIX_JACK, std::move(lProbe)};
}

tMidiDeviceInfoList PortsOf(RtMidi& aClient)
{
    QStringList lNames;
    for (unsigned lPort = 0, lCount = aClient.getPortCount(); lPort < lCount; ++lPort)
        lNames.append(QString::fromStdString(aClient.getPortName(lPort)));
    return UsableMidiPorts(lNames);
}

/// How many connections the named JACK port has to a port of ours called \a aOwnName.
int OwnConnections(jack_client_t* aJack, const QString& aPortName, const char* aOwnName)
{
    const jack_port_t* const lPort = jack_port_by_name(aJack, aPortName.toUtf8().constData());
    if (!lPort)
        return 0;
    const std::unique_ptr<const char*, decltype(&jack_free)> lNames(jack_port_get_all_connections(aJack, lPort),
                                                                    [](void* aNames) { jack_free(aNames); });
    int lCount = 0;
    for (const char* const* lName = lNames.get(); lName && *lName; ++lName) {
        const QString lPeer = QString::fromUtf8(*lName);
        lCount += lPeer.contains(OwnPortPattern()) && lPeer.section(':', 1) == aOwnName;
    }
    return lCount;
}

/// Whether the connection made by opening shows up in the server within a short while; a busy server can take
/// a fifth of a second.
bool AwaitOwnConnection(jack_client_t* aJack, const QString& aPortName, const char* aOwnName, int aBefore)
{
    constexpr int cChecks = 40;
    constexpr auto cCheckInterval = std::chrono::milliseconds(5);
    for (int lCheck = 0; lCheck < cChecks; ++lCheck) {
        if (OwnConnections(aJack, aPortName, aOwnName) > aBefore)
            return true;
        std::this_thread::sleep_for(cCheckInterval);
    }
    return false;
}

/// The system renumbers its ports at any time, so the number only chooses among those of the same name. With JACK
/// a port is listed a moment before its program lets it be connected, and the connection then fails without a word:
/// opening is checked through \a aJack and tried again a few times before the port counts as not connected.
void Connect(RtMidi& aClient, jack_client_t* aJack, const tMidiDeviceInfo& aPort, const char* aOwnName)
{
    constexpr int cAttempts = 6;
    constexpr auto cPauseBetweenAttempts = std::chrono::milliseconds(25);
    for (int lAttempt = 0; lAttempt < cAttempts; ++lAttempt) {
        if (lAttempt > 0) {
            aClient.closePort();
            std::this_thread::sleep_for(cPauseBetweenAttempts);
        }
        tMidiDeviceInfoList lPorts = PortsOf(aClient);
        if (aPort.Index < std::ssize(lPorts))
            std::swap(lPorts.front(), lPorts.at(aPort.Index));
        const auto lPort = std::ranges::find(lPorts, aPort.Name, &tMidiDeviceInfo::Name);
        if (lPort == lPorts.end())
            break;
        const int lBefore = aJack ? OwnConnections(aJack, aPort.Name, aOwnName) : 0;
        aClient.openPort(lPort->Index, aOwnName);
        if (!aJack || AwaitOwnConnection(aJack, aPort.Name, aOwnName, lBefore)) {
            aClient.setErrorCallback(&IgnoreError);
            return;
        }
    }
    throw eError("The MIDI port is not connected: " + aPort.Name);
}

class tRtMidiInPort final : public iMidiInPort {
public:
    tRtMidiInPort(RtMidi::Api aApi, const tJackProbe& aJack, const tMidiDeviceInfo& aPort,
                  iMidiBackend::tReceiver aReceiver)
        : fReceiver(std::move(aReceiver)), fJack(aJack), fClient(aApi, cClientName)
    {
        fClient.setCallback(&OnMessage, this);
        Connect(fClient, fJack.get(), aPort, "Input");
    }

private:
    static void OnMessage(double, std::vector<unsigned char>* aBytes, void* aPort)
    {
        if (const auto& lBytes = *aBytes; lBytes.size() == 2 || lBytes.size() == 3) {
            const tMidiData lMessage(lBytes[0], lBytes[1], lBytes.size() == 3 ? lBytes[2] : 0);
            GuardedInternal("tRtMidiInPort.OnMessage",
                            [&] { static_cast<tRtMidiInPort*>(aPort)->fReceiver(lMessage); });
        }
    }

    iMidiBackend::tReceiver fReceiver;
    tJackProbe fJack;  ///< kept while the port is open
    RtMidiIn fClient;  ///< last: destroying it ends its thread
};

class tRtMidiOutPort final : public iMidiOutPort {
public:
    tRtMidiOutPort(RtMidi::Api aApi, const tJackProbe& aJack, const tMidiDeviceInfo& aPort)
        : fJack(aJack), fClient(aApi, cClientName)
    {
        Connect(fClient, fJack.get(), aPort, "Output");
    }

    void Send(tMidiData aMessage) override
    {
        const auto lByte = [](int aValue) { return static_cast<unsigned char>(aValue); };
        const unsigned char lBytes[]{lByte(aMessage.Status()), lByte(aMessage.Data1()), lByte(aMessage.Data2())};
        // A byte too many would be read as a further message.
        const bool lIsShort = aMessage.Command() == tMidiCommand::mcProgramChange
                              || aMessage.Command() == tMidiCommand::mcChannelPressure;
        fClient.sendMessage(lBytes, lIsShort ? 2 : 3);
    }

private:
    tJackProbe fJack;  ///< kept while the port is open
    RtMidiOut fClient;
};

class tRtMidiBackend final : public iMidiBackend {
public:
    tMidiDeviceInfoList ListPorts(tMidiDirection aDirection) override
    {
        if (!Attach())
            return {};
        tMidiDeviceInfoList lPorts = aDirection == tMidiDirection::mdInput ? PortsOf(*fInputs) : PortsOf(*fOutputs);
        for (int lPlace = 0; tMidiDeviceInfo & lPort : lPorts) {
            lPort.Index = lPlace++;
            lPort.IsSoftSynth &= aDirection == tMidiDirection::mdOutput;
        }
        return lPorts;
    }

    std::unique_ptr<iMidiInPort> OpenInput(const tMidiDeviceInfo& aPort, tReceiver aReceiver) override
    {
        return std::make_unique<tRtMidiInPort>(fApi, fJack, aPort, std::move(aReceiver));
    }

    std::unique_ptr<iMidiOutPort> OpenOutput(const tMidiDeviceInfo& aPort) override
    {
        return std::make_unique<tRtMidiOutPort>(fApi, fJack, aPort);
    }

    std::unique_ptr<iSoundFonts> CreateSoundFonts() override { return std::make_unique<tSoundFonts>(); }

private:
    /// Makes the clients that list the ports, as soon as there is a service.
    bool Attach()
    {
        if (fInputs)
            return true;
        auto lService = fIsRefused ? std::nullopt : FindMidiService();
        if (!lService)
            return false;
        try {
            fApi = lService->first;
            fJack = std::move(lService->second);
            fOutputs = std::make_unique<RtMidiOut>(fApi, cClientName);
            fInputs = std::make_unique<RtMidiIn>(fApi, cClientName);
            fOutputs->setErrorCallback(&IgnoreError);
            fInputs->setErrorCallback(&IgnoreError);
        } catch (const RtMidiError& lError) {
            LogInfo(QString("RtMidi: ") + lError.what());
            fIsRefused = true;
        }
        return !fIsRefused;
    }

    RtMidi::Api fApi = RtMidi::UNSPECIFIED;
    bool fIsRefused = false;
    tJackProbe fJack;
    std::unique_ptr<RtMidiOut> fOutputs;
    std::unique_ptr<RtMidiIn> fInputs;
};

}  // namespace

std::unique_ptr<iMidiBackend> CreateRtMidiBackend()
{
    return std::make_unique<tRtMidiBackend>();
}

tMidiDeviceInfoList UsableMidiPorts(const QStringList& aSystemNames)
{
    static const QRegularExpression cAddress(" \\d+:\\d+$");
    static const QRegularExpression cSoftSynth("fluid ?synth|qsynth|timidity|yoshimi|zynaddsubfx",
                                               QRegularExpression::CaseInsensitiveOption);
    tMidiDeviceInfoList lPorts;
    for (int lIndex = 0; lIndex < aSystemNames.size(); ++lIndex) {
        const QString lName = QString(aSystemNames[lIndex]).remove(cAddress);
        if (!lName.isEmpty() && !lName.contains(OwnPortPattern()))
            lPorts.emplace_back(lIndex, lName, lName.contains(cSoftSynth));
    }
    std::ranges::stable_partition(lPorts, [](const auto& aPort) { return !aPort.Name.startsWith("Midi Through"); });
    return lPorts;
}
