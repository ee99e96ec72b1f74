#include "platform/os/midi_ports.h"

#include <alsa/asoundlib.h>

namespace zd::os {

namespace {

// ALSA's own messages would go to standard error on every look at the ports of a machine
// without a sequencer; the results say all that is needed.
void quietAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Closes a sequencer handle when it goes.
struct SeqHandle {
  snd_seq_t* seq = nullptr;
  explicit SeqHandle(int streams) {
    snd_lib_error_set_handler(&quietAlsaError);
    if (snd_seq_open(&seq, "default", streams, 0) < 0) seq = nullptr;
  }
  ~SeqHandle() {
    if (seq) snd_seq_close(seq);
  }
  SeqHandle(const SeqHandle&) = delete;
  SeqHandle& operator=(const SeqHandle&) = delete;
};

// A port others may write to and subscribe to, and that is not hidden from listings.
constexpr unsigned kWritable = SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE;

class AlsaConnection final : public MidiOutputConnection {
 public:
  AlsaConnection(snd_seq_t* seq, int ownPort, const MidiOutputPort& dest)
      : seq_(seq), ownPort_(ownPort), dest_(dest) {}
  ~AlsaConnection() override {
    snd_seq_drain_output(seq_);
    snd_seq_disconnect_to(seq_, ownPort_, dest_.client, dest_.port);
    snd_seq_close(seq_);
  }

  bool sendSysEx(const uint8_t* data, size_t size) override {
    if (!data || size == 0) return false;
    // The sequencer copies the bytes when the event is written; the buffer only has to live
    // until then.
    std::vector<uint8_t> bytes(data, data + size);
    snd_seq_event_t ev;
    snd_seq_ev_clear(&ev);
    snd_seq_ev_set_source(&ev, ownPort_);
    snd_seq_ev_set_dest(&ev, uint8_t(dest_.client), uint8_t(dest_.port));
    snd_seq_ev_set_direct(&ev);
    snd_seq_ev_set_sysex(&ev, unsigned(bytes.size()), bytes.data());
    if (snd_seq_event_output_direct(seq_, &ev) < 0) return false;
    return snd_seq_drain_output(seq_) >= 0;
  }

 private:
  snd_seq_t* seq_;
  int ownPort_;
  MidiOutputPort dest_;
};

class AlsaMidiOutputs final : public MidiOutputs {
 public:
  explicit AlsaMidiOutputs(std::string clientName) : clientName_(std::move(clientName)) {}

  std::vector<MidiOutputPort> list() override {
    std::vector<MidiOutputPort> ports;
    SeqHandle h(SND_SEQ_OPEN_OUTPUT);
    if (!h.seq) return ports;
    const int self = snd_seq_client_id(h.seq);
    snd_seq_client_info_t* client = nullptr;
    snd_seq_port_info_t* port = nullptr;
    snd_seq_client_info_alloca(&client);
    snd_seq_port_info_alloca(&port);
    snd_seq_client_info_set_client(client, -1);
    while (snd_seq_query_next_client(h.seq, client) >= 0) {
      const int id = snd_seq_client_info_get_client(client);
      if (id == self || id == SND_SEQ_CLIENT_SYSTEM) continue;
      snd_seq_port_info_set_client(port, id);
      snd_seq_port_info_set_port(port, -1);
      while (snd_seq_query_next_port(h.seq, port) >= 0) {
        const unsigned caps = snd_seq_port_info_get_capability(port);
        if ((caps & kWritable) != kWritable || (caps & SND_SEQ_PORT_CAP_NO_EXPORT) != 0) continue;
        const char* name = snd_seq_port_info_get_name(port);
        ports.push_back({name ? name : "", id, snd_seq_port_info_get_port(port)});
      }
    }
    return ports;
  }

  std::unique_ptr<MidiOutputConnection> open(const MidiOutputPort& dest) override {
    if (dest.client < 0 || dest.client > 255 || dest.port < 0 || dest.port > 255) return nullptr;
    snd_lib_error_set_handler(&quietAlsaError);
    snd_seq_t* seq = nullptr;
    if (snd_seq_open(&seq, "default", SND_SEQ_OPEN_OUTPUT, 0) < 0) return nullptr;
    snd_seq_set_client_name(seq, clientName_.c_str());
    const int own =
        snd_seq_create_simple_port(seq, "out", SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ,
                                   SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    // Connecting fails when the port is gone or another program holds it exclusively.
    if (own < 0 || snd_seq_connect_to(seq, own, dest.client, dest.port) < 0) {
      snd_seq_close(seq);
      return nullptr;
    }
    return std::make_unique<AlsaConnection>(seq, own, dest);
  }

 private:
  std::string clientName_;
};

}  // namespace

std::unique_ptr<MidiOutputs> makeAlsaMidiOutputs(const std::string& clientName) {
  return std::make_unique<AlsaMidiOutputs>(clientName);
}

bool alsaSequencerAvailable() {
  SeqHandle h(SND_SEQ_OPEN_OUTPUT);
  return h.seq != nullptr;
}

}  // namespace zd::os
