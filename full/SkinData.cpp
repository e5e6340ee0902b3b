// TSkinData: reading, checking and applying a skin's style sheet.
#include "full/SkinData.h"

#include "full/core/StyleSheetCheck.h"

#include <QApplication>
#include <QFile>

void TSkinData::SetSkinFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ESkinFileError(("无法读取文件 " + path + ": " + file.errorString()).toStdString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw ESkinFileError(("无法读取文件 " + path + ": " + file.errorString()).toStdString());
    if (const auto error = CheckStyleSheet(std::string_view(bytes.constData(), bytes.size())))
        throw ESkinFileError(path.toStdString() + " 不是有效的样式表: " + error->Text());
    FSkinFile = path;
    FStyleSheet = QString::fromUtf8(bytes);
    if (FActive) Apply();
}

void TSkinData::SetActive(bool active) {
    FActive = active;
    Apply();
}

void TSkinData::Apply() const { qApp->setStyleSheet(FActive ? FStyleSheet : QString()); }
