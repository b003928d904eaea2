// pelto-screenshots OUT_FOLDER: the pictures of the window that software
// centres show (AppStream), made when the program is built: the window as
// a first start shows it on a fixed day, once a month and once a week,
// drawn offscreen. Not installed; its pictures are.
#include "app/fcale.h"
#include "app/qt_translations.h"
#include "controls/dbar.h"
#include "platform/system.h"
#include "resources/resources.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

#include <cstdio>

namespace {

// A day with a holiday, a solar term and moon phases in its month.
const QDate kShownDay(2016, 1, 15);

struct Shot {
    const char* File;
    int TypeButton;
};

const Shot kShots[] = {
    {"pelto-month.png", TKBar::kbTypeMonth},
    {"pelto-week.png", TKBar::kbTypeWeek},
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: pelto-screenshots OUT_FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    resources::Load();
    InstallQtTranslations(TranslationLocale(QLocale::system()));
    platform::SetToday(kShownDay);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "pelto-screenshots: %s: cannot make the folder\n", qPrintable(folder));
        return 1;
    }
    // No document: the defaults of a first start (the caller gives the
    // program a home of its own).
    TFPelto form{QStringList()};
    form.show();
    for (const Shot& shot : kShots) {
        form.Bar()->BarButtonClick(shot.TypeButton);
        // The whole picture, as on a screen larger than the offscreen one.
        form.resize(form.Picture.width(), form.Picture.height() + TKBar::PanelHeight);
        QApplication::processEvents();
        const QString file = QDir(folder).filePath(QLatin1String(shot.File));
        if (!form.grab().save(file)) {
            std::fprintf(stderr, "pelto-screenshots: %s: cannot write the picture\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
