// Reading and merging the kept history's lines.
#include "simple/KeptHistory.h"

QStringList KeptHistoryLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype at = text.indexOf(QLatin1Char('\n')); at >= 0; at = text.indexOf(QLatin1Char('\n'), start)) {
        // A CR is dropped only right before the LF and within the line: "a\r\nb\n" gives "a" and
        // "b", while in "a\rb\n" the CR stays.
        const qsizetype end = at > start && text[at - 1] == QLatin1Char('\r') ? at - 1 : at;
        lines << text.mid(start, end - start);
        start = at + 1;
    }
    // A text ending in LF adds no empty last line, and an empty text gives no lines.
    if (start < text.size()) lines << text.mid(start);
    return lines;
}

QString ShownHistoryLine(QString line) {
    line.replace(QLatin1Char('\r'), QChar(0x240D));
    line.replace(QLatin1Char('\n'), QChar(0x240A));
    line.replace(QChar(QChar::LineSeparator), QChar(0x2424));
    line.replace(QChar(QChar::ParagraphSeparator), QChar(0x2424));
    return line;
}
