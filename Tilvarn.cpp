#include "Sprite8unit.h"
#include "SpriteState.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setDesktopFileName(QStringLiteral(TILVARN_APP_ID));

    SpriteState sprite;
    TSPRT8 SPRT8(sprite);
    SPRT8.show();
    return app.exec();
}
