// TfrmToolDigitallyConvert: the mode list from the core's table; the conversion itself is the core's.
#include "tools/ui/U_ToolDigitallyConvert.h"

#include "common/gui/QtText.h"

#include "common/gui/ErrorReport.h"

#include "common/gui/Dialogs.h"
#include "tools/core/BaseConversion.h"
#include "tools/ui/ToolWindowKit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <limits>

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
    // With auto-default off, moving the focus onto the button never changes which button Enter
    // presses; the constructor later makes this the fixed default.
    btnConvert->setAutoDefault(false);
    connect(btnConvert, &QPushButton::clicked, this,
            Guarded(FDialogs, this, &TfrmToolDigitallyConvert::btnConvertClick));
    edtResult = new QLineEdit(this);
    edtResult->setObjectName(QStringLiteral("edtResult"));
    MakeResultField(edtResult);

    LayOutConverterRows(
        this, {QStringLiteral("转换数字:"), edtSource, QStringLiteral("转换类型:"), drpMode, btnConvert, edtResult});

    // Long pastes are taken whole and refused with a message, never cut at 32767 characters.
    edtSource->setMaxLength(std::numeric_limits<int>::max());
    // Enter converts; a result shown belongs to the number and the type it was converted from.
    btnConvert->setDefault(true);
    // Both clearing connections are made before FormCreate fills the list.
    connect(edtSource, &QLineEdit::textChanged, edtResult, &QLineEdit::clear);
    connect(drpMode, &QComboBox::currentIndexChanged, edtResult, &QLineEdit::clear);
    FormCreate();
}

void TfrmToolDigitallyConvert::FormCreate() {
    // Items are added in the order of Modes(), so a list index is also an index into that table;
    // btnConvertClick depends on this. Adding the first item to the empty list sets index 0 and
    // fires currentIndexChanged, which clears a result field that is already empty.
    for (const auto& mode : tools::base::Modes()) drpMode->addItem(FromUtf8(mode.Title));
    drpMode->setCurrentIndex(0);
}

void TfrmToolDigitallyConvert::btnConvertClick() {
    const auto modes = tools::base::Modes();
    // An empty list gives index -1, which becomes the largest size_t here, so the single check
    // below covers both an empty list and an index past the table.
    const auto index = static_cast<size_t>(drpMode->currentIndex());
    if (index >= modes.size()) return;
    // The string_view below points into these bytes, so `text` must stay alive until
    // ConvertBaseChecked returns.
    const QByteArray text = edtSource->text().toUtf8();
    ShowConversion(
        FDialogs, this, edtResult,
        tools::base::ConvertBaseChecked(modes[index], std::string_view(text.constData(), size_t(text.size()))));
}
