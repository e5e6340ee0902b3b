// Plain text to and from the system clipboard.
#pragma once

#include <QString>

void CopyToClipboard(const QString& text);
QString ReadClipboard();
