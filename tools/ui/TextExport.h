// Text the tool windows export: CSV fields. The export itself is ExportToChosenFile (common/gui/FileExport.h).
#pragma once

#include <QString>

// One CSV field: quoted (with doubled quotes) when it holds a comma, a quote or a line break.
QString CsvField(const QString& text);
