// TfrmToolMeasurementConvert: the list from the core's table; a text that is no number goes to the error report.
#include "tools/ui/U_ToolMeasurementConvert.h"

#include "common/gui/QtText.h"

#include "base/Exception.h"
#include "common/gui/Dialogs.h"
#include "common/gui/ErrorReport.h"
#include "tools/core/Measurement.h"
#include "tools/ui/ToolWindowKit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <limits>

TfrmToolMeasurementConvert::TfrmToolMeasurementConvert(TDialogs& dialogs, QWidget* parent)
    : TToolDialog(parent), FDialogs(dialogs) {
    setObjectName(QStringLiteral("frmToolMeasurementConvert"));
    MakeFixedToolDialog(this, QStringLiteral("度量转换"));

    edtNumber = new QLineEdit(QStringLiteral("1"), this);
    edtNumber->setObjectName(QStringLiteral("edtNumber"));
    // edtNumberKeyPress: digits, points and Backspace only.
    new TTypedKeyFilter(edtNumber, QStringLiteral("0123456789."));
    drpType = new QComboBox(this);
    drpType->setObjectName(QStringLiteral("drpType"));
    drpType->setEditable(false);
    drpType->setMaxVisibleItems(20);
    btnConvert = new QPushButton(QStringLiteral("转换"), this);
    btnConvert->setObjectName(QStringLiteral("btnConvert"));
    btnConvert->setAutoDefault(false);
    connect(btnConvert, &QPushButton::clicked, this,
            Guarded(FDialogs, this, &TfrmToolMeasurementConvert::btnConvertClick));
    edtResult = new QLineEdit(this);
    edtResult->setObjectName(QStringLiteral("edtResult"));
    MakeResultField(edtResult);

    LayOutConverterRows(
        this, {QStringLiteral("转换数字:"), edtNumber, QStringLiteral("运算类型:"), drpType, btnConvert, edtResult});

    // Long pastes are taken whole and refused with a message, never cut at 32767 characters.
    edtNumber->setMaxLength(std::numeric_limits<int>::max());
    // Enter converts; a result shown belongs to the number and the type it was converted from.
    btnConvert->setDefault(true);
    connect(edtNumber, &QLineEdit::textChanged, edtResult, &QLineEdit::clear);
    connect(drpType, &QComboBox::currentIndexChanged, edtResult, &QLineEdit::clear);
    FormCreate();
}

void TfrmToolMeasurementConvert::FormCreate() {
    for (const auto& conversion : tools::measurement::Conversions()) drpType->addItem(FromUtf8(conversion.Title));
    drpType->setCurrentIndex(0);
}

void TfrmToolMeasurementConvert::btnConvertClick() {
    const int index = drpType->currentIndex();
    if (index < 0) return;
    const QByteArray text = edtNumber->text().toUtf8();
    ShowConversion(FDialogs, this, edtResult,
                   tools::measurement::ConvertMeasurementChecked(
                       static_cast<size_t>(index), std::string_view(text.constData(), size_t(text.size()))));
}
