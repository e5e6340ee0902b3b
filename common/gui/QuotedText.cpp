// QuotedInMessage: counts characters, not UTF-16 units, so a surrogate pair is kept whole or left out whole.
#include "common/gui/QuotedText.h"

#include <algorithm>

QString QuotedInMessage(const QString& text, qsizetype keep) {
    if (text.size() <= keep) return text;  // never more characters than units
    qsizetype characters = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate()) continue;
        ++characters;
    }
    if (characters <= keep) return text;
    keep = std::max<qsizetype>(keep, 3);
    const qsizetype head = (keep - 1) / 2;
    const qsizetype tail = keep - 1 - head;
    // The units of the first `head` characters and of the last `tail` ones.
    const auto unitsFromStart = [&](qsizetype count) {
        qsizetype i = 0;
        for (qsizetype n = 0; n < count && i < text.size(); ++n)
            i += text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        return i;
    };
    const auto unitsFromEnd = [&](qsizetype count) {
        qsizetype i = text.size();
        for (qsizetype n = 0; n < count && i > 0; ++n)
            i -= text[i - 1].isLowSurrogate() && i >= 2 && text[i - 2].isHighSurrogate() ? 2 : 1;
        return text.size() - i;
    };
    return text.left(unitsFromStart(head)) + QStringLiteral("…") + text.right(unitsFromEnd(tail));
}
