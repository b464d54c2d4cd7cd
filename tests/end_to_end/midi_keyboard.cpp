#include "end_to_end/midi_keyboard.h"

#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/ringbuffer.h>

#include <array>
#include <chrono>
#include <thread>

namespace {

using tMessage = std::array<unsigned char, 3>;
constexpr size_t cQueueBytes = 64 * sizeof(tMessage);

}  // namespace

/// The client, and the messages on their way from the test to JACK's thread.
struct tMidiKeyboard::tJack {
    jack_client_t* Client = nullptr;
    jack_port_t* Port = nullptr;
    jack_ringbuffer_t* Queue = jack_ringbuffer_create(cQueueBytes);

    ~tJack()
    {
        if (Client)
            jack_client_close(Client);
        jack_ringbuffer_free(Queue);
    }

    /// On JACK's thread: the messages queued since the last period go out at its start.
    static int Process(jack_nframes_t aFrames, void* aJack)
    {
        auto& lJack = *static_cast<tJack*>(aJack);
        void* const lBuffer = jack_port_get_buffer(lJack.Port, aFrames);
        jack_midi_clear_buffer(lBuffer);
        tMessage lMessage;
        while (jack_ringbuffer_read_space(lJack.Queue) >= sizeof(lMessage)) {
            jack_ringbuffer_read(lJack.Queue, reinterpret_cast<char*>(lMessage.data()), sizeof(lMessage));
            jack_midi_event_write(lBuffer, 0, lMessage.data(), lMessage.size());
        }
        return 0;
    }

    void Send(tMessage aMessage)
    {
        jack_ringbuffer_write(Queue, reinterpret_cast<const char*>(aMessage.data()), sizeof(aMessage));
    }
};

tMidiKeyboard::tMidiKeyboard(const QString& aName) : fJack(std::make_unique<tJack>())
{
    // A server that is just starting refuses clients for a moment.
    constexpr int cAttempts = 40;
    constexpr auto cPauseBetweenAttempts = std::chrono::milliseconds(50);
    for (int lAttempt = 0; !fJack->Client && lAttempt < cAttempts; ++lAttempt) {
        if (lAttempt > 0)
            std::this_thread::sleep_for(cPauseBetweenAttempts);
        fJack->Client = jack_client_open(aName.toUtf8().constData(), JackNoStartServer, nullptr);
    }
    if (!fJack->Client)
        return;
    fJack->Port = jack_port_register(fJack->Client, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    if (!fJack->Port || jack_set_process_callback(fJack->Client, &tJack::Process, fJack.get()) != 0
        || jack_activate(fJack->Client) != 0) {
        jack_client_close(fJack->Client);
        fJack->Client = nullptr;
    }
}

tMidiKeyboard::~tMidiKeyboard() = default;

bool tMidiKeyboard::Open() const
{
    return fJack->Client != nullptr;
}

bool tMidiKeyboard::Connected() const
{
    return Open() && jack_port_connected(fJack->Port) > 0;
}

void tMidiKeyboard::Press(int aNote, int aVelocity)
{
    fJack->Send({0x90, static_cast<unsigned char>(aNote), static_cast<unsigned char>(aVelocity)});
}

void tMidiKeyboard::Release(int aNote)
{
    fJack->Send({0x80, static_cast<unsigned char>(aNote), 0});
}
