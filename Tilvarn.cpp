#include "Artwork.h"
#include "Sp8About.h"
#include "Sprite8unit.h"
#include "SpriteState.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setDesktopFileName(QStringLiteral(TILVARN_APP_ID));
    // The X11 window class, whatever name the binary was started under.
    QApplication::setApplicationName(QStringLiteral(TILVARN_WM_CLASS));
    QApplication::setApplicationVersion(QStringLiteral(TILVARN_VERSION));
    const QIcon icon = ArtworkIcon();
    QApplication::setWindowIcon(icon);

    SpriteState sprite;
    std::unique_ptr<TAboutForm> AboutForm; // built when first asked for
    TSPRT8 SPRT8(sprite);
    SPRT8.setWindowIcon(icon);
    ConnectAboutForm(SPRT8, AboutForm);
    SPRT8.show();
    return app.exec();
}
