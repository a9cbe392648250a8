// Reads arbitrary bytes as a network message; what reads must write back to the same bytes and
// hold only what the limits allow.
#include <cstdlib>
#include <string>
#include <variant>

#include "game/net/MessageCodec.h"

namespace {

bool printable(const std::string& s) {
    for (unsigned char c : s)
        if (c < 0x20 || c > 0x7e) return false;
    return true;
}

// A record that came through reads as one whole record within the input's limits.
void checkRecord(const std::string& record) {
    RecordedPersonDecoder decoder;
    std::size_t at = 0;
    if (!decoder.decode(record, at) || at != record.size() ||
        decoder.input().keys.size() > NetProtocol::kMaxKeysPerInput)
        std::abort();
}

struct Check {
    void operator()(const NetFrame& f) const {
        if (f.events.size() > NetProtocol::kMaxEventsInFrame ||
            f.inputs.size() > NetProtocol::kMaxPeopleInFrame)
            std::abort();
        for (const FrameEvent& e : f.events)
            if (!printable(e.text) || e.soldier >= 128) std::abort();
        for (const PersonRecord& p : f.inputs) checkRecord(p.record);
    }
    void operator()(const InputMessage& m) const { checkRecord(m.record); }
    void operator()(const Welcome& w) const {
        if (w.setup.players < 1 || w.setup.players > 128) std::abort();
        for (const NetFrame& f : w.frames) (*this)(f);
    }
    void operator()(const JoinRequest& j) const {
        if (!printable(j.name) || j.name.size() > NetProtocol::kMaxNameLength) std::abort();
    }
    void operator()(const ChatMessage& c) const {
        if (!printable(c.text) || c.text.size() > NetProtocol::kMaxChatLength) std::abort();
    }
    template <typename T>
    void operator()(const T&) const {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::optional<NetMessage> message = MessageCodec::decode(bytes);
    if (!message) return 0;
    std::visit(Check{}, *message);
    // Every field has one encoding but a count's LEB128, which may carry extra zero groups; the
    // message written back must read as the same message.
    std::optional<NetMessage> again = MessageCodec::decode(MessageCodec::encode(*message));
    if (!again || !(*again == *message)) std::abort();
    return 0;
}
