// The floor for the start-up, memory and idle figures: about the least a Qt
// Widgets main window with a menu bar, a line edit and a status bar costs.
#include "Layout.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Floor"));
    window.menuBar()
        ->addMenu(QStringLiteral("&File"))
        ->addAction(QStringLiteral("E&xit"), &window, &QWidget::close);
    window.setCentralWidget(new QLineEdit(&window));
    window.statusBar()->showMessage(QString());
    // The size of Tilvarn's window: its client area below the menu bar.
    window.resize(Layout::ClientWidth,
                  Layout::ClientHeight + window.menuBar()->sizeHint().height());
    window.show();
    return app.exec();
}
