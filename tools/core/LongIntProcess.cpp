// The answer crosses the pipe as a tag and length-prefixed fields; one cut short is the child ending early.
#include "tools/core/LongIntProcess.h"

#include "tools/core/ChildProcess.h"

#include "base/Exception.h"

#include <cstring>
#include <string>

namespace tools {

namespace {

// Appends the number's raw bytes in the host's byte order. Number() reads them back with the same
// layout.
void PutNumber(std::string& out, long long n) {
    char bytes[sizeof n];
    std::memcpy(bytes, &n, sizeof n);
    out.append(bytes, sizeof n);
}

// A length, then the bytes themselves: "12" is written as the number 2 followed by '1' and '2'.
void PutText(std::string& out, std::string_view text) {
    PutNumber(out, static_cast<long long>(text.size()));
    out.append(text);
}

class TReader {
public:
    explicit TReader(std::string_view bytes) : FBytes(bytes) {}
    long long Number() {
        long long n = 0;
        std::memcpy(&n, Take(sizeof n).data(), sizeof n);
        return n;
    }
    // A negative length becomes a huge size_t, so Take refuses it as an answer cut short.
    std::string Text() { return std::string(Take(static_cast<size_t>(Number()))); }

private:
    // Fewer bytes left than asked for means the child's answer was cut short, so this throws
    // EChildProcessEnded rather than reading past the end.
    std::string_view Take(size_t count) {
        if (count > FBytes.size()) throw EChildProcessEnded();
        const std::string_view part = FBytes.substr(0, count);
        FBytes.remove_prefix(count);
        return part;
    }
    std::string_view FBytes;
};

// The layout is 'E' followed by the message, or 'V' followed by Exact, Digits, Value and
// Remainder, in the order Decode reads them.
std::string Encode(const TChecked<TLongIntResult>& answer) {
    std::string out;
    if (!answer) {
        out.push_back('E');
        PutText(out, answer.Error);
        return out;
    }
    const TLongIntResult& result = *answer.Value;
    out.reserve(result.Value.size() + result.Remainder.size() + 64);
    out.push_back('V');
    PutNumber(out, result.Exact ? 1 : 0);
    PutNumber(out, result.Digits);
    PutText(out, result.Value);
    PutText(out, result.Remainder);
    return out;
}

TChecked<TLongIntResult> Decode(std::string_view bytes) {
    // No bytes at all means the child gave no answer. Any tag other than 'E' is read as a value.
    if (bytes.empty()) throw EChildProcessEnded();
    TReader reader(bytes.substr(1));
    if (bytes[0] == 'E') return TChecked<TLongIntResult>::Refused(reader.Text());
    TLongIntResult result;
    result.Exact = reader.Number() != 0;
    result.Digits = static_cast<long>(reader.Number());
    result.Value = reader.Text();
    result.Remainder = reader.Text();
    return TChecked<TLongIntResult>::Ok(std::move(result));
}

}  // namespace

std::optional<TChecked<TLongIntResult>> CalculateLongIntCancellable(TLongIntOperation operation, std::string_view a,
                                                                    std::string_view b,
                                                                    const std::atomic_bool& cancelled, long digits) {
    // The lambda runs in the child and only its encoded bytes come back; no bytes means
    // `cancelled` was set.
    const auto bytes = RunInChildProcess([&] { return Encode(CalculateLongInt(operation, a, b, digits)); }, cancelled);
    if (!bytes) return std::nullopt;
    return Decode(*bytes);
}

}  // namespace tools
