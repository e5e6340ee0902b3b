// The real standard dialogs behind TDialogs.
#include "common/gui/Dialogs.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

QMessageBox::StandardButton TQtDialogs::messageBox(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                                   const QString& text, QMessageBox::StandardButtons buttons,
                                                   QMessageBox::StandardButton defaultButton) {
    QMessageBox box(icon, title, text, buttons, parent);
    // Texts carry what users typed and file names: "<h1>" is shown as those characters, never as markup.
    box.setTextFormat(Qt::PlainText);
    if (defaultButton != QMessageBox::NoButton) box.setDefaultButton(defaultButton);
    box.exec();
    // Closing the box with Esc or its close button counts as its escape button, as QMessageBox decides it.
    return box.standardButton(box.clickedButton());
}

QMessageBox::StandardButton TQtDialogs::messageBoxWithDetails(QWidget* parent, QMessageBox::Icon icon,
                                                              const QString& title, const QString& text,
                                                              const QString& details,
                                                              QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, title, text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDetailedText(details);
    box.exec();
    return box.standardButton(box.clickedButton());
}

namespace {

// Qt's own dialog rather than the desktop's, so its texts follow the Chinese translations loaded at start-up.
QString runFileDialog(QWidget* parent, QFileDialog::AcceptMode mode, const QString& title, const QString& start,
                      const QString& filter, const QString& defaultSuffix) {
    QFileDialog dialog(parent, title, start, filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    if (mode == QFileDialog::AcceptSave) {
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.setFileMode(QFileDialog::AnyFile);
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

}  // namespace

QString TQtDialogs::openFileName(QWidget* parent, const QString& title, const QString& start, const QString& filter,
                                 const QString& defaultSuffix) {
    return runFileDialog(parent, QFileDialog::AcceptOpen, title, start, filter, defaultSuffix);
}

QString TQtDialogs::saveFileName(QWidget* parent, const QString& title, const QString& start, const QString& filter,
                                 const QString& defaultSuffix) {
    return runFileDialog(parent, QFileDialog::AcceptSave, title, start, filter, defaultSuffix);
}

bool TQtDialogs::chooseFont(QWidget* parent, QFont& inOut) {
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, inOut, parent);
    if (ok) inOut = chosen;
    return ok;
}

namespace {

// Whether the family has a bold face of its own; without one, Qt's dialog offers no bold style.
bool HasBoldFace(const QString& family) {
    for (const QString& style : QFontDatabase::styles(family))
        if (QFontDatabase::weight(family, style) >= QFont::DemiBold) return true;
    return false;
}

}  // namespace

// Qt's font dialog has no colour, so it is shown inside a dialog of ours that adds a colour button below it, and a
// bold box: a family without a bold face (the substitute of a missing design font) is still shown bold by Qt, but
// its dialog could not choose it. Confirming without a change gives back the font exactly as it came, not the
// substitute the dialog shows for it. The dialog's sample shows what 确定 gives: bold box and colour included, on
// the document's background.
bool TQtDialogs::chooseFontAndColor(QWidget* parent, QFont& font, QColor& color, const QColor& background) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("字体"));
    auto* fonts = new QFontDialog(font, &dialog);
    fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    fonts->setWindowFlags(Qt::Widget);
    fonts->setSizeGripEnabled(false);
    // Enter and Escape in the embedded dialog would hide it alone and leave an empty window: they confirm or cancel
    // the whole dialog.
    QObject::connect(fonts, &QDialog::accepted, &dialog, &QDialog::accept);
    QObject::connect(fonts, &QDialog::rejected, &dialog, &QDialog::reject);
    // The dialog's own choice as it reports it. Its currentFont() is its sample's font, which shows ours below.
    const QFont shown = fonts->currentFont();
    QFont picked = shown;
    auto* bold = new QCheckBox(QStringLiteral("粗体(&B)"), &dialog);
    bold->setObjectName(QStringLiteral("chkBold"));
    bold->setChecked(font.bold());
    QColor chosen = color;
    const auto applied = [&] {
        QFont result = picked;
        if (result == shown && bold->isChecked() == font.bold()) return font;
        // The dialog names its fonts by their style ("Regular"), which outweighs a weight set afterwards.
        if (result.bold() != bold->isChecked()) {
            result.setStyleName(QString());
            result.setBold(bold->isChecked());
        }
        return result;
    };
    // Qt's sample is the edit that holds its sample text; Qt sets its font at each change, then reports the change.
    QLineEdit* sample = nullptr;
    for (QLineEdit* edit : fonts->findChildren<QLineEdit*>())
        if (edit->text() == QLatin1String("AaBbYyZz")) sample = edit;
    const auto showSample = [&] {
        if (!sample) return;
        sample->setFont(applied());
        QPalette palette = sample->palette();
        palette.setColor(QPalette::Text, chosen);
        if (background.isValid()) palette.setColor(QPalette::Base, background);
        sample->setPalette(palette);
    };
    QObject::connect(fonts, &QFontDialog::currentFontChanged, &dialog, [&](const QFont& current) {
        picked = current;
        if (HasBoldFace(current.family())) bold->setChecked(current.bold());
        showSample();
    });
    QObject::connect(bold, &QCheckBox::toggled, &dialog, showSample);
    auto* colorButton = new QPushButton(&dialog);
    const auto showColor = [&] {
        QPixmap swatch(32, 14);
        swatch.fill(chosen);
        colorButton->setIcon(QIcon(swatch));
        colorButton->setText(chosen.name().toUpper());
        showSample();
    };
    showColor();
    QObject::connect(colorButton, &QPushButton::clicked, &dialog, [&] {
        const QColor picked = QColorDialog::getColor(chosen, &dialog);
        if (picked.isValid()) {
            chosen = picked;
            showColor();
        }
    });
    auto* colorLabel = new QLabel(QStringLiteral("颜色(&O):"), &dialog);
    colorLabel->setBuddy(colorButton);
    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(bold);
    colorRow->addSpacing(16);
    colorRow->addWidget(colorLabel);
    colorRow->addWidget(colorButton);
    colorRow->addStretch();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(fonts);
    layout->addLayout(colorRow);
    layout->addWidget(buttons);
    const int answer = dialog.exec();
    // The dialog's own signals may still come while it goes: nothing above is asked any more.
    QObject::disconnect(fonts, nullptr, &dialog, nullptr);
    QObject::disconnect(bold, nullptr, &dialog, nullptr);
    if (answer != QDialog::Accepted) return false;
    font = applied();
    color = chosen;
    return true;
}

bool TQtDialogs::chooseColor(QWidget* parent, QColor& inOut) {
    const QColor chosen = QColorDialog::getColor(inOut, parent);
    if (!chosen.isValid()) return false;
    inOut = chosen;
    return true;
}
