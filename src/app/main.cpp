#include <QApplication>
#include <QLabel>

// Placeholder until the launcher lands: says so instead of pretending.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("VexaManager: the launcher is not built yet."));
    label.setWindowTitle(QStringLiteral("VexaManager"));
    label.setMargin(24);
    label.show();
    return app.exec();
}
