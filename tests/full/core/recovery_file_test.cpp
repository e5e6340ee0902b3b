// The recovery file: the text and its document come back exactly; anything else is refused, not half read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "full/core/RecoveryFile.h"

namespace {

TEST(RecoveryFile, RoundTrip) {
    const TRecoveredDocument cases[] = {
        {"/home/u/账目/ext.qlc", {"1390 'CPU", "", "+1090 '主板  ", "  "}},
        {"", {"+5"}},  // untitled
        {"", {}},      // an emptied document
    };
    for (const TRecoveredDocument& d : cases) {
        const std::string bytes = EncodeRecovery(d, "t5vq8wn2");
        EXPECT_EQ(bytes.find("CPU"), std::string::npos) << "the text is scrambled";
        const TRecoveredDocument back = DecodeRecovery(bytes, "t5vq8wn2");
        EXPECT_EQ(back.DocumentFile, d.DocumentFile);
        EXPECT_EQ(back.Lines, d.Lines);
    }
}

TEST(RecoveryFile, RefusesWhatItDidNotWrite) {
    const std::string good = EncodeRecovery({"/a.qlc", {"1+2"}}, "t5vq8wn2");
    const std::string bad[] = {
        "",
        "647E67\r\n",                           // a document file
        good.substr(0, good.find("\r\n") + 1),  // cut inside the header
        "NUMLET-RECOVERY 1\r\n",                // no path line
        "NUMLET-RECOVERY 1\r\nXY\r\n",          // a path that is not hexadecimal
        "NUMLET-RECOVERY 1\r\n123\r\n",         // a path of odd length
        "NUMLET-RECOVERY 9\r\n\r\n647E67\r\n",  // another version
    };
    for (const std::string& bytes : bad) EXPECT_THROW(DecodeRecovery(bytes, "t5vq8wn2"), EDocumentFormatError) << bytes;
}

}  // namespace
