// UTF-8 <-> GB18030 through glibc's iconv.
#include "common/Gb18030.h"

#include <iconv.h>

#include <cerrno>

namespace {

// One descriptor per direction and thread, opened on first use: opening one costs more than converting a line.
class Descriptor {
public:
    Descriptor(const char* to, const char* from) : FCd(iconv_open(to, from)) {}
    ~Descriptor() {
        if (Valid()) iconv_close(FCd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    // iconv_open's failure value is (iconv_t)-1 by its definition.
    bool Valid() const { return FCd != reinterpret_cast<iconv_t>(-1); }  // NOLINT(performance-no-int-to-ptr)
    iconv_t Get() const { return FCd; }

private:
    iconv_t FCd;
};

std::optional<std::string> Convert(const Descriptor& descriptor, std::string_view input) {
    if (input.empty()) return std::string();
    if (!descriptor.Valid()) return std::nullopt;
    iconv_t cd = descriptor.Get();
    iconv(cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial state after an earlier failure
    std::string output(input.size() * 2 + 16, '\0');
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    std::size_t written = 0;
    bool ok = true;
    while (inLeft > 0) {
        char* out = output.data() + written;
        std::size_t outLeft = output.size() - written;
        std::size_t rc = iconv(cd, &in, &inLeft, &out, &outLeft);
        written = output.size() - outLeft;
        if (rc != static_cast<std::size_t>(-1)) continue;
        if (errno == E2BIG) {
            output.resize(output.size() * 2);
        } else {
            ok = false;  // an invalid or incomplete sequence
            break;
        }
    }
    if (!ok) return std::nullopt;
    output.resize(written);
    return output;
}

}  // namespace

std::optional<std::string> Utf8ToGb18030(std::string_view utf8) {
    thread_local const Descriptor descriptor("GB18030", "UTF-8");
    return Convert(descriptor, utf8);
}

std::optional<std::string> Gb18030ToUtf8(std::string_view gb18030) {
    thread_local const Descriptor descriptor("UTF-8", "GB18030");
    return Convert(descriptor, gb18030);
}
