#include "mainwindow/ApplicationLoop.h"

#include "database/ServerProbe.h"
#include "mainwindow/MainWindow.h"
#include "ux/TsqTestElementDetails.h"

#include <QApplication>
#include <QPixmap>
#include <QSplashScreen>
#include <memory>

int runApplicationLoop(const std::function<void(MainWindow*)>& windowShown)
{
    int windows = 0;
    bool restart = false;
    do {
        auto splash = std::make_unique<QSplashScreen>(QPixmap(QStringLiteral(":/images/images/splash.jpg")));
        QCoreApplication::processEvents();
        splash->show();
        QCoreApplication::processEvents();

        auto window = std::make_unique<MainWindow>();
        ++windows;
        // Told to quit while it waited for the database's server: the
        // window never shows, as no event loop was there to end.
        restart = false;
        if (!ServerProbe::takeOwedQuit()) {
            window->show();
            splash->finish(window.get());
            if (windowShown)
                windowShown(window.get());

            QApplication::exec();

            restart = window->restartRequested();
        }
        window.reset();
        // The next window may speak another language: its element names too.
        Ux::TsqTestElementDetails::release();
        splash.reset();
    } while (restart);
    return windows;
}
