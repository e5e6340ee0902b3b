// desktop_mime_type_of FILE: prints the file type Qt's QMimeDatabase gives FILE, as a program opening it sees it.
#include <QCoreApplication>
#include <QMimeDatabase>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: desktop_mime_type_of FILE\n";
        return 64;
    }
    QTextStream(stdout) << QMimeDatabase().mimeTypeForFile(QString::fromLocal8Bit(argv[1])).name() << '\n';
    return 0;
}
