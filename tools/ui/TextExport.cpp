// CSV quoting.
#include "tools/ui/TextExport.h"

// A field with no comma, quote or line break passes through unchanged. Otherwise its quotes are
// doubled and it is wrapped in quotes, so a"b becomes "a""b".
QString CsvField(const QString& text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')) &&
        !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}
