#include "sound/devices/rt_midi_backend.h"

#include "foundation/diagnostics.h"
#include "sound/devices/sound_fonts.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <RtMidi.h>
#include <jack/jack.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace {

constexpr char cClientName[] = "Kelvorane";

void IgnoreError(RtMidiError::Type, const std::string&, void*) {}

using tJackProbe = std::unique_ptr<jack_client_t, decltype(&jack_client_close)>;

/// The system that serves MIDI, and with JACK the client that found its server. Left to itself RtMidi complains on
/// stderr of each system that is missing. The probe is kept until RtMidi's own clients are made: connecting to the
/// server is much quicker while the process has a client there already.
std::optional<std::pair<RtMidi::Api, tJackProbe>> FindMidiService()
{
    if (QFileInfo::exists("/dev/snd/seq"))
        return std::pair{RtMidi::LINUX_ALSA, tJackProbe(nullptr, &jack_client_close)};
    jack_set_error_function([](const char*) {});
    jack_set_info_function([](const char*) {});
    tJackProbe lProbe(jack_client_open(cClientName, JackNoStartServer, nullptr), &jack_client_close);
    if (!lProbe)
        return std::nullopt;
    return std::pair{RtMidi::UNIX_JACK, std::move(lProbe)};
}

tMidiDeviceInfoList PortsOf(RtMidi& aClient)
{
    QStringList lNames;
    for (unsigned lPort = 0, lCount = aClient.getPortCount(); lPort < lCount; ++lPort)
        lNames.append(QString::fromStdString(aClient.getPortName(lPort)));
    return UsableMidiPorts(lNames);
}

/// The system renumbers its ports at any time, so the number only chooses among those of the same name.
void Connect(RtMidi& aClient, const tMidiDeviceInfo& aPort, const char* aOwnName)
{
    tMidiDeviceInfoList lPorts = PortsOf(aClient);
    if (aPort.Index < std::ssize(lPorts))
        std::swap(lPorts.front(), lPorts.at(aPort.Index));
    const auto lPort = std::ranges::find(lPorts, aPort.Name, &tMidiDeviceInfo::Name);
    if (lPort == lPorts.end())
        throw eError("The MIDI port is not connected: " + aPort.Name);
    aClient.openPort(lPort->Index, aOwnName);
    aClient.setErrorCallback(&IgnoreError);
}

class tRtMidiInPort final : public iMidiInPort {
public:
    tRtMidiInPort(RtMidi::Api aApi, const tMidiDeviceInfo& aPort, iMidiBackend::tReceiver aReceiver)
        : fReceiver(std::move(aReceiver)), fClient(aApi, cClientName)
    {
        fClient.setCallback(&OnMessage, this);
        Connect(fClient, aPort, "Input");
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
    RtMidiIn fClient;  ///< last: destroying it ends its thread
};

class tRtMidiOutPort final : public iMidiOutPort {
public:
    tRtMidiOutPort(RtMidi::Api aApi, const tMidiDeviceInfo& aPort) : fClient(aApi, cClientName)
    {
        Connect(fClient, aPort, "Output");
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
        return std::make_unique<tRtMidiInPort>(fApi, aPort, std::move(aReceiver));
    }

    std::unique_ptr<iMidiOutPort> OpenOutput(const tMidiDeviceInfo& aPort) override
    {
        return std::make_unique<tRtMidiOutPort>(fApi, aPort);
    }

    std::unique_ptr<iSoundFonts> CreateSoundFonts() override { return std::make_unique<tSoundFonts>(); }

private:
    /// Makes the clients that list the ports, as soon as there is a service.
    bool Attach()
    {
        if (fInputs)
            return true;
        const auto lService = fIsRefused ? std::nullopt : FindMidiService();
        if (!lService)
            return false;
        try {
            fApi = lService->first;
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
    // JACK numbers clients of equal names, and ALSA appends the address.
    static const QRegularExpression cOwnPort(QString("^%1(-\\d+)?:").arg(cClientName));
    static const QRegularExpression cAddress(" \\d+:\\d+$");
    static const QRegularExpression cSoftSynth("fluid ?synth|qsynth|timidity|yoshimi|zynaddsubfx",
                                               QRegularExpression::CaseInsensitiveOption);
    tMidiDeviceInfoList lPorts;
    for (int lIndex = 0; lIndex < aSystemNames.size(); ++lIndex) {
        const QString lName = QString(aSystemNames[lIndex]).remove(cAddress);
        if (!lName.isEmpty() && !lName.contains(cOwnPort))
            lPorts.emplace_back(lIndex, lName, lName.contains(cSoftSynth));
    }
    std::ranges::stable_partition(lPorts, [](const auto& aPort) { return !aPort.Name.startsWith("Midi Through"); });
    return lPorts;
}
