// The shared window pieces: where settings and data files lie, how the general error report words an error, and
// the export to a chosen file.
#include "common/gui/ChineseUi.h"
#include "common/gui/DataFolder.h"
#include "common/gui/ErrorReport.h"
#include "common/gui/FileExport.h"
#include "common/gui/QuotedText.h"
#include "common/gui/ReportingApplication.h"
#include "common/gui/SettingsLocation.h"
#include "common/gui/WindowPlacement.h"
#include "tests/support/ScratchMount.h"
#include "tests/support/ScriptedDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFontDialog>
#include <QFontInfo>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <stdexcept>

#include "base/Exception.h"

class TSharedGuiTest : public QObject {
    Q_OBJECT

private slots:
    // The one placement routine on real windows: each shown window lies, frame included, within its screen.
    void windowsAreKeptWithinTheScreen() {
        QWidget probe;
        const QRect free = probe.screen()->availableGeometry();

        // More than the screen, with a minimum to match: the window fits once shown, its minimum giving way.
        QWidget big;
        big.setMinimumSize(free.width() + 100, free.height() + 100);
        ApplyWindowRect(big, {free.x() + 50, free.y() + 50, free.width() * 2, free.height() * 2});
        big.show();
        QVERIFY(QTest::qWaitForWindowExposed(&big));
        QVERIFY(free.contains(big.frameGeometry()));
        QVERIFY(big.minimumWidth() <= free.width() && big.minimumHeight() <= free.height());

        // Partly off to the right and below: moved back onto the screen, its size kept.
        QWidget off;
        ApplyWindowRect(off, {free.right() - 50, free.bottom() - 50, 200, 150});
        off.show();
        QVERIFY(QTest::qWaitForWindowExposed(&off));
        QCOMPARE(off.size(), QSize(200, 150));
        QCOMPARE(off.frameGeometry().bottomRight(), free.bottomRight());

        // Centred at the first showing, moved by the offset; a rectangle applied before takes only its size.
        QWidget centred;
        centred.resize(300, 200);
        CentreOnFirstShow(centred, 32, 32);
        ApplyWindowRect(centred, {0, 0, 240, 160});
        centred.show();
        QVERIFY(QTest::qWaitForWindowExposed(&centred));
        QCOMPARE(centred.size(), QSize(240, 160));
        const QSize frame = centred.frameGeometry().size();
        QCOMPARE(centred.frameGeometry().topLeft(), free.topLeft() + QPoint((free.width() - frame.width()) / 2 + 32,
                                                                            (free.height() - frame.height()) / 2 + 32));
        // A later showing keeps where the window was put.
        centred.hide();
        centred.move(free.topLeft() + QPoint(5, 5));
        centred.show();
        QCOMPARE(centred.pos(), free.topLeft() + QPoint(5, 5));
    }

    void settingsLieBesideAWritableProgram() {
        QTemporaryDir program, config;
        const TSettingsLocation location =
            SettingsFileLocationIn(program.path(), config.filePath("numlet"), "Numlet.ini");
        QCOMPARE(location.ReadPath, QDir(program.path()).filePath("Numlet.ini"));
        QCOMPARE(location.WritePath, QDir(program.path()).filePath("Numlet.ini"));
        QVERIFY(QDir(program.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());  // the probe is gone
        QVERIFY(!QDir(config.filePath("numlet")).exists());
    }

    void settingsMoveToTheConfigurationFolderOtherwise() {
        // A program folder that cannot take new files: it is a plain file here, so root cannot write in it either.
        QTemporaryDir scratch;
        QFile blocker(scratch.filePath("program"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString fallback = scratch.filePath("config/Numlet");
        const TSettingsLocation location = SettingsFileLocationIn(scratch.filePath("program"), fallback, "Numlet.ini");
        QCOMPARE(location.WritePath, QDir(fallback).filePath("Numlet.ini"));
        QCOMPARE(location.ReadPath, location.WritePath);
        QVERIFY(QDir(fallback).exists());
    }

    // A user without a home (no HOME, no entry in the password database) has no configuration folder: with the
    // program's folder not writable either, nothing is written anywhere (not at the root, not in the current
    // folder), and a settings file beside the program is still read.
    void withoutAHomeSettingsAreNotWrittenAnywhere() {
        QTemporaryDir scratch;
        QFile blocker(scratch.filePath("program"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const TSettingsLocation location = SettingsFileLocationIn(scratch.filePath("program"), QString(), "Numlet.ini");
        QCOMPARE(location.WritePath, QString());
        QCOMPARE(location.ReadPath, QString());
        QVERIFY(!NoSettingsFolderReason().isEmpty());

        QTemporaryDir program;
        QFile beside(QDir(program.path()).filePath("Numlet.ini"));
        QVERIFY(beside.open(QIODevice::WriteOnly));
        beside.close();
        ScratchMount mounts;
        const std::string folder = program.path().toStdString();
        if (!mounts.Bind(folder, folder, true)) QSKIP("cannot bind-mount here (needs root)");
        const TSettingsLocation readOnly = SettingsFileLocationIn(program.path(), QString(), "Numlet.ini");
        QCOMPARE(readOnly.ReadPath, beside.fileName());
        QCOMPARE(readOnly.WritePath, QString());
    }

    // A settings file beside a program in a read-only folder is read until the user has a newer one of his
    // own; writing always goes to the user's file.
    void settingsBesideAReadOnlyProgramAreStillRead_data() {
        QTest::addColumn<int>("ownAgeSeconds");  // -1: no file of the user's own
        QTest::addColumn<bool>("readsOwn");
        QTest::newRow("no own file") << -1 << false;
        QTest::newRow("own file older") << 3600 << false;
        QTest::newRow("own file newer") << 0 << true;
    }
    void settingsBesideAReadOnlyProgramAreStillRead() {
        QFETCH(int, ownAgeSeconds);
        QFETCH(bool, readsOwn);
        QTemporaryDir program, config;
        const QString beside = QDir(program.path()).filePath("Numlet.ini");
        const QString own = QDir(config.path()).filePath("Numlet.ini");
        for (const QString& path : ownAgeSeconds < 0 ? QStringList{beside} : QStringList{beside, own}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[Numlet]\r\nDecimals=7\r\n");
        }
        const QDateTime now = QDateTime::currentDateTime();
        {
            QFile file(beside);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(now.addSecs(-1800), QFileDevice::FileModificationTime));
        }
        if (ownAgeSeconds >= 0) {
            QFile file(own);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(now.addSecs(-ownAgeSeconds), QFileDevice::FileModificationTime));
        }
        ScratchMount mounts;
        const std::string folder = program.path().toStdString();
        if (!mounts.Bind(folder, folder, true)) QSKIP("cannot bind-mount here (needs root)");
        const TSettingsLocation location = SettingsFileLocationIn(program.path(), config.path(), "Numlet.ini");
        QCOMPARE(location.ReadPath, readsOwn ? own : beside);
        QCOMPARE(location.WritePath, own);
    }

    // help.html and Skin/ beside the program (build/bin, a copied folder) win over the installed data folder,
    // which an installed program (bin/Numlet with share/numlet) uses.
    void dataFolderBesideTheProgramOrInstalled_data() {
        QTest::addColumn<QStringList>("besideProgram");  // what lies beside the program
        QTest::addColumn<bool>("installed");             // share/numlet exists
        QTest::addColumn<QString>("chosen");             // "bin" or "share/numlet"
        QTest::newRow("help page beside") << QStringList{"help.html"} << true << "bin";
        QTest::newRow("skins beside") << QStringList{"Skin/"} << true << "bin";
        QTest::newRow("installed only") << QStringList{} << true << "share/numlet";
        QTest::newRow("settings file is no data") << QStringList{"Numlet.ini"} << true << "share/numlet";
        QTest::newRow("neither") << QStringList{} << false << "bin";
    }
    void dataFolderBesideTheProgramOrInstalled() {
        QFETCH(QStringList, besideProgram);
        QFETCH(bool, installed);
        QFETCH(QString, chosen);
        QTemporaryDir prefix;
        const QDir root(prefix.path());
        QVERIFY(root.mkpath("bin"));
        for (const QString& name : besideProgram) {
            if (name.endsWith('/')) {
                QVERIFY(root.mkpath("bin/" + name));
            } else {
                QFile file(root.filePath("bin/" + name));
                QVERIFY(file.open(QIODevice::WriteOnly));
            }
        }
        if (installed) QVERIFY(root.mkpath("share/numlet/Skin"));
        QCOMPARE(ProgramDataFolderIn(root.filePath("bin"), "../share/numlet"), root.filePath(chosen));
    }

    void errorReportEndsWithAFullStop_data() {
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no stop") << "Cannot open file"
                                 << "Cannot open file.";
        QTest::newRow("stop") << "Cannot open file."
                              << "Cannot open file.";
        QTest::newRow("Chinese stop") << "无法打开文件。"
                                      << "无法打开文件。";
        QTest::newRow("empty") << ""
                               << ".";
    }
    void errorReportEndsWithAFullStop() {
        QFETCH(QString, error);
        QFETCH(QString, shown);
        QCOMPARE(ErrorReportText(error), shown);
    }

    void exceptionEscapingAnEventHandlerIsLoggedAndTheProgramGoesOn() {
        // Every handler reports its own errors; one that escapes all the same is a programming error, which the
        // application object logs as a last resort instead of ending the program.
        class TFailing : public QObject {
        public:
            bool event(QEvent* e) override {
                if (e->type() == QEvent::User) throw std::runtime_error("Cannot write file");
                return QObject::event(e);
            }
        } failing;
        QTest::ignoreMessage(QtCriticalMsg, "Numlet: an error escaped a handler: Cannot write file");
        QEvent event(QEvent::User);
        QCoreApplication::sendEvent(&failing, &event);
        QVERIFY(true);  // still running
    }

    // The real message boxes show user text as it is: markup in a search text or a file name is not rendered.
    void messageBoxesShowTextAsPlainText_data() {
        QTest::addColumn<bool>("withDetails");
        QTest::newRow("message") << false;
        QTest::newRow("message with details") << true;
    }
    void messageBoxesShowTextAsPlainText() {
        QFETCH(bool, withDetails);
        const QString text = QStringLiteral("找不到[<h1 style=\"color:red\">BIG</h1>].\r第二行");
        Qt::TextFormat format = Qt::AutoText;
        QString shown;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            format = box->textFormat();
            shown = box->text();
            box->close();
        });
        TQtDialogs dialogs;
        if (withDetails)
            dialogs.messageBoxWithDetails(nullptr, QMessageBox::Warning, QStringLiteral("Numlet"), text,
                                          QStringLiteral("details"), QMessageBox::Ok);
        else
            dialogs.messageBox(nullptr, QMessageBox::Information, QStringLiteral("Numlet"), text, QMessageBox::Ok);
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(shown, text);
    }

    // A typed text quoted in a message keeps at most 40 characters: its start, "…" and its end; a character beyond
    // the first plane is one character and never split.
    void quotedTextIsShortenedInTheMiddle_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("quoted");
        const QString forty(40, QLatin1Char('a'));
        QTest::newRow("short") << "房租"
                               << "房租";
        QTest::newRow("forty characters") << forty << forty;
        QTest::newRow("forty-one") << forty + "b"
                                   << QString(19, QLatin1Char('a')) + "…" + QString(19, QLatin1Char('a')) + "b";
        QTest::newRow("long Chinese") << "起" + QString(10000, QChar(0x4E2D)) + "止"
                                      << "起" + QString(18, QChar(0x4E2D)) + "…" + QString(19, QChar(0x4E2D)) + "止";
        const QString face = QStringLiteral("\U0001F600");
        QTest::newRow("pairs counted as one") << face.repeated(40) << face.repeated(40);
        QTest::newRow("pairs kept whole") << face.repeated(41) << face.repeated(19) + "…" + face.repeated(20);
    }
    void quotedTextIsShortenedInTheMiddle() {
        QFETCH(QString, text);
        QFETCH(QString, quoted);
        QCOMPARE(QuotedInMessage(text), quoted);
    }

    // The font dialog's sample shows what 确定 gives: the bold box, the colour and the text's background. Enter in
    // the font lists confirms the whole dialog (not the embedded one alone), and a bold chosen through the box is
    // the family's bold face in the font given back, not the regular face the dialog named made bold by Qt.
    void fontDialogSampleShowsWhatOkGives() {
        TQtDialogs dialogs;
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(19);
        QColor color(0x80, 0x00, 0x40);
        const QColor background(0x10, 0x20, 0x30);
        bool sampleBold = false;
        bool sampleRegularAfterward = false;
        QColor sampleColor;
        QColor sampleBackground;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QLineEdit* sample = nullptr;
            for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
                if (edit->text() == QLatin1String("AaBbYyZz")) sample = edit;
            QVERIFY(sample);
            auto* bold = dialog->findChild<QCheckBox*>(QStringLiteral("chkBold"));
            QVERIFY(!bold->isChecked());
            bold->click();
            sampleBold = QFontInfo(sample->font()).bold();
            sampleColor = sample->palette().color(QPalette::Text);
            sampleBackground = sample->palette().color(QPalette::Base);
            bold->click();
            sampleRegularAfterward = !QFontInfo(sample->font()).bold();
            bold->click();
            // Enter where Qt's dialog would take it as its own 确定.
            const auto lists = dialog->findChildren<QListView*>();  // the families first
            QVERIFY(!lists.isEmpty());
            QTest::keyClick(lists.front(), Qt::Key_Return);
            if (dialog->isVisible()) dialog->reject();
        });
        QVERIFY(dialogs.chooseFontAndColor(nullptr, font, color, background));
        QVERIFY(sampleBold);
        QVERIFY(sampleRegularAfterward);
        QCOMPARE(sampleColor, QColor(0x80, 0x00, 0x40));
        QCOMPARE(sampleBackground, background);
        QVERIFY(font.bold());
        QVERIFY2(QFontInfo(font).styleName().startsWith(QStringLiteral("Bold")),
                 qPrintable(QFontInfo(font).styleName()));
    }

    void standardButtonsSpeakChinese() {
        InstallChineseUi(*static_cast<QApplication*>(QCoreApplication::instance()));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("是(&Y)"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
    }

    void escapingErrorsAreReportedAndSwallowed() {
        TScriptedDialogs dialogs;
        bool after = false;
        RunReportingErrors(dialogs, nullptr, "Numlet", [] { throw std::runtime_error("磁盘已满"); });
        after = true;
        QVERIFY(after);
        QCOMPARE(dialogs.asked.size(), size_t(1));
        QCOMPARE(dialogs.asked[0].text, QStringLiteral("磁盘已满."));
        QCOMPARE(dialogs.asked[0].icon, QMessageBox::Critical);
        QCOMPARE(dialogs.asked[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }

    // One export as each window asks for it: the file chosen (and named by the window's rule), a question before an
    // existing file is replaced, the bytes made only once it may be written, a failure in the window's own kind of
    // box.
    void exportToAChosenFile_data() {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<bool>("asErrorReport");
        QTest::addColumn<QString>("written");  // the file's bytes afterwards ("old" when kept)
        QTest::newRow("new file") << false << 0 << false << false << "new";
        QTest::newRow("replaced after Yes") << true << int(QMessageBox::Yes) << false << false << "new";
        QTest::newRow("kept after No") << true << int(QMessageBox::No) << false << false << "old";
        QTest::newRow("bytes that fail: a warning") << true << int(QMessageBox::Yes) << true << false << "old";
        QTest::newRow("bytes that fail: the error report") << false << 0 << true << true << QString();
    }
    void exportToAChosenFile() {
        QFETCH(bool, exists);
        QFETCH(int, answer);
        QFETCH(bool, fails);
        QFETCH(bool, asErrorReport);
        QFETCH(QString, written);
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("a.txt"));
        if (exists) {
            QFile old(file);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        TScriptedDialogs dialogs;
        dialogs.fileAnswers.push_back(folder.filePath(QStringLiteral("a")));
        if (answer != 0) dialogs.buttonAnswers.push_back(QMessageBox::StandardButton(answer));
        TFileExport how;
        how.DialogTitle = QStringLiteral("保存");
        how.Filter = QStringLiteral("Text Files ( *.txt )");
        how.Suffix = QStringLiteral("txt");
        how.Title = QStringLiteral("Numlet");
        how.ReplaceText = QStringLiteral("替换 [%1]?");
        how.FileFor = [](const QString& chosen) { return chosen + QStringLiteral(".txt"); };
        how.FailureAsErrorReport = asErrorReport;
        int made = 0;
        const bool done = ExportToChosenFile(dialogs, nullptr, how, [&](const QString& path) {
            ++made;
            if (path != file) throw Exception("wrong file");
            if (fails) throw Exception("无法转换");
            return QByteArray("new");
        });

        QCOMPARE(done, written == QStringLiteral("new"));
        QCOMPARE(dialogs.asked.front().kind, QStringLiteral("save"));
        QCOMPARE(dialogs.asked.front().title, QStringLiteral("保存"));
        QCOMPARE(dialogs.asked.front().defaultSuffix, QStringLiteral("txt"));
        QStringList expected;
        if (exists) expected << QStringLiteral("替换 [%1]?").arg(file);
        if (fails) expected << (asErrorReport ? QStringLiteral("无法转换.") : QStringLiteral("无法转换"));
        QCOMPARE(dialogs.messages(), expected);
        if (fails) QCOMPARE(dialogs.asked.back().icon, asErrorReport ? QMessageBox::Critical : QMessageBox::Warning);
        QCOMPARE(made, answer == int(QMessageBox::No) ? 0 : 1);
        QFile after(file);
        if (written.isEmpty()) {
            QVERIFY(!after.exists());
        } else {
            QVERIFY(after.open(QIODevice::ReadOnly));
            QCOMPARE(QString::fromUtf8(after.readAll()), written);
        }
    }
};

// The programs' own application object, so that its error report can be tested.
int main(int argc, char* argv[]) {
    TReportingApplication app(argc, argv, QStringLiteral("Numlet"));
    TSharedGuiTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "shared_gui_test.moc"
