// TfrmToolDigitallyConvert: the mode list from the core's table; the conversion itself is the core's.
#include "tools/ui/U_ToolDigitallyConvert.h"

#include "common/gui/QtText.h"

#include "common/gui/ErrorReport.h"

#include "common/Gb18030.h"
#include "common/gui/Dialogs.h"
#include "tools/core/BaseConversion.h"
#include "tools/ui/ToolWindowKit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

TfrmToolDigitallyConvert::TfrmToolDigitallyConvert(TDialogs& dialogs, QWidget* parent)
    : TToolDialog(parent), FDialogs(dialogs) {
    setObjectName(QStringLiteral("frmToolDigitallyConvert"));
    MakeFixedToolDialog(this, QStringLiteral("进制转换"));

    edtSource = new QLineEdit(this);
    edtSource->setObjectName(QStringLiteral("edtSource"));
    drpMode = new QComboBox(this);
    drpMode->setObjectName(QStringLiteral("drpMode"));
    drpMode->setEditable(false);
    btnConvert = new QPushButton(QStringLiteral("转换"), this);
    btnConvert->setObjectName(QStringLiteral("btnConvert"));
    btnConvert->setAutoDefault(false);
    connect(btnConvert, &QPushButton::clicked, this,
            Guarded(FDialogs, this, &TfrmToolDigitallyConvert::btnConvertClick));
    edtResult = new QLineEdit(this);
    edtResult->setObjectName(QStringLiteral("edtResult"));
    MakeResultField(edtResult);

    LayOutConverterRows(
        this, {QStringLiteral("转换数字:"), edtSource, QStringLiteral("转换类型:"), drpMode, btnConvert, edtResult});

    FormCreate();
}

void TfrmToolDigitallyConvert::FormCreate() {
    for (const auto& mode : tools::base::Modes()) drpMode->addItem(FromUtf8(mode.Title));
    drpMode->setCurrentIndex(0);
}

void TfrmToolDigitallyConvert::btnConvertClick() {
    const auto modes = tools::base::Modes();
    const auto index = static_cast<size_t>(drpMode->currentIndex());
    if (index >= modes.size()) return;
    // Code page 936 bytes, as the digit values are counted per byte.
    const std::string text = Utf8ToGb18030(edtSource->text().toUtf8().toStdString()).value_or(std::string());
    if (tools::base::TrimBlanks(text).empty()) {
        FDialogs.messageBox(this, QMessageBox::Information, QStringLiteral("消息"),
                            FromUtf8(tools::base::kEmptySourceMessage), QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    if (const auto result = tools::base::ConvertBase(modes[index].Code, text))
        edtResult->setText(QString::fromLatin1(result->data(), qsizetype(result->size())));
}
