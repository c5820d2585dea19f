#include "app/TiravoApplication.h"

#include "shell/ProgramStyle.h"
#include "shell/ShellFonts.h"

#include <QHash>
#include <QLibraryInfo>
#include <QStyle>
#include <QTranslator>

TTiravoApplication::TTiravoApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(ApplicationTitle);
    // Ties the windows to the menu entry's icon and name.
    setDesktopFileName(QStringLiteral("ru.tiravo2005.Tiravo2005"));
    // One look on every desktop: the texts and pictures are placed to the pixel.
    if (QStyle *style = NewProgramStyle())
        setStyle(style);
    // The menu stays in the window, where the player knows it, also on a
    // desktop that would move it into a bar of its own; asking the desktop
    // about that over D-Bus also kept start-up waiting.
    setAttribute(Qt::AA_DontUseNativeMenuBar);
    UseOwnPalette();
    UseWindowFont();
    InstallQtRussian(*this);
}

namespace {

// The kinds of entries in the file dialog's "Тип" column, which Qt's Russian
// catalogue of this version lacks.
class TFileKindsRu : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char *Context, const char *Source, const char *, int) const override
    {
        static const QHash<QByteArray, QString> texts = {
            { "Folder", QStringLiteral("Папка") },
            { "Drive", QStringLiteral("Диск") },
            { "Unknown", QStringLiteral("Неизвестно") },
        };
        if (qstrcmp(Context, "QAbstractFileIconProvider") != 0)
            return QString();
        return texts.value(QByteArray(Source));
    }
};

} // namespace

bool InstallQtRussian(QCoreApplication &App)
{
    // qtbase holds every text of the widgets and dialogs the program uses.
    auto *translator = new QTranslator(&App);
    if (!translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    App.installTranslator(new TFileKindsRu(&App));
    return App.installTranslator(translator);
}

void UseOwnPalette()
{
    // The windows' colours were chosen against a light ground (the tickets
    // are paper, the texts navy, red and black): a dark desktop palette would
    // leave them unreadable. Every role is set, so a theme change keeps it.
    QApplication::setPalette(QApplication::style()->standardPalette());
}

bool TTiravoApplication::notify(QObject *Receiver, QEvent *Event)
{
    bool handled = false;
    RunShowingErrors([&] { handled = QApplication::notify(Receiver, Event); });
    return handled;
}
