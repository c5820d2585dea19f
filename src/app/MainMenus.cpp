// The main menu: its table of items, built once; the lottery items follow
// their draws, the archive items the archive file.
#include "app/MainFrm.h"

#include "shell/MyConst.h"
#include "shell/ShellFonts.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A menu bar's own item without a menu ("Главное меню"), reached by F10, is
// not run by Enter: the bar only opens menus and the keys stay with the field
// that has the focus. The bar takes the focus here instead; Enter, Space and
// Down run the item as a click does, Escape and F10 give the focus back.
class TBarItemKeys : public QObject {
public:
    // Being a child of the bar, the object dies with it, and the F10 handler finds it by searching
    // the bar's children.
    explicit TBarItemKeys(QMenuBar *Bar)
        : QObject(Bar)
        , FBar(Bar)
    {
        Bar->installEventFilter(this);
    }
    // The focus holder is noted before the bar takes the focus; afterwards focusWidget() would
    // name the bar itself, and there would be nothing to go back to.
    void Reach(QAction *Item)
    {
        FBack = QApplication::focusWidget();
        FBar->setActiveAction(Item);
        FBar->setFocus(Qt::MenuBarFocusReason);
    }

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Watched != FBar)
            return false;
        // Focus lost some other way, by a mouse click for instance, must not leave the item
        // highlighted. The event still goes on to the bar.
        if (Event->type() == QEvent::FocusOut) {
            FBar->setActiveAction(nullptr);
            return false;
        }
        if (Event->type() != QEvent::KeyPress && Event->type() != QEvent::ShortcutOverride)
            return false;
        const int key = static_cast<QKeyEvent *>(Event)->key();
        QAction *a = FBar->activeAction();
        // An item with a menu is left to the bar's own key handling, and so is every key other
        // than the six tested below.
        if (!a || a->menu())
            return false;
        const bool run
            = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space || key == Qt::Key_Down;
        const bool leave = key == Qt::Key_Escape || key == Qt::Key_F10;
        if (!run && !leave)
            return false;
        Event->accept();
        // Accepting the override keeps a shortcut from taking the key. Without it F10 would set
        // off the window's F10 shortcut instead of leaving the bar, and Reach would then note the
        // bar as the place to return to.
        if (Event->type() == QEvent::ShortcutOverride)
            return true; // the key press follows, here
        FBar->setActiveAction(nullptr);
        // Null when nothing had the focus or when that widget has been destroyed since; the focus
        // then stays where it is.
        if (FBack)
            FBack->setFocus(Qt::MenuBarFocusReason);
        // Run from the event loop, once this key press is dealt with and the focus is back. The
        // action is the timer's context, so if it is destroyed meanwhile nothing runs.
        if (run)
            QTimer::singleShot(0, a, [a] { a->trigger(); });
        return true;
    }

private:
    QMenuBar *FBar;
    QPointer<QWidget> FBack;
};

// The full main menu, item by item in its order. A null caption is a separator.
struct TMenuItemDef {
    // Becomes the object name of the action, and of the sub-menu if there is one. MenuItem and
    // SubMenu search by it, so it must be unique in the table.
    const char *Name;
    // Must name an earlier row whose HasSubMenu is true. With any other name the lookup in
    // BuildMenus gives null, and the item would land on the menu bar.
    const char *Parent; // null: on the menu bar
    const char *Caption;
    // Kept as the action's data: 1 and 2 are the lottery numbers. With 0 the data stays unset.
    int Tag;
    bool HasSubMenu;
};
// Rows are added as they come, so their order is the order on screen and a menu stands before its
// items: "SLMnu", then "TiragSLItem" in it, then "BiletSLItem" in that.
const TMenuItemDef MainMenu1Items[] = {
    { "InfoMnu", nullptr, " &? ", 0, true },
    { "WebHomeItem", "InfoMnu", "&Домашняяя страница", 0, false },
    { "MailItem", "InfoMnu", "Обратная с&вязь", 0, false },
    { "UpdateItem", "InfoMnu", "&Проверить обновление", 0, false },
    { "N2", "InfoMnu", nullptr, 0, false },
    { "AboutItem", "InfoMnu", "&О программе", 0, false },
    { "SLMnu", nullptr, "&Суперлото", 0, true },
    { "NewSLItem", "SLMnu", "&Новый", 1, false },
    { "LoadSLItem", "SLMnu", "&Загрузить", 1, true },
    { "N4", "SLMnu", nullptr, 0, false },
    { "TiragSLItem", "SLMnu", "&Тираж", 0, true },
    { "BiletSLItem", "TiragSLItem", "&Ввод билетов", 0, false },
    { "SaveSLItem", "TiragSLItem", "&Сохранить", 1, false },
    { "N7", "TiragSLItem", nullptr, 0, false },
    { "IgraSLItem", "TiragSLItem", "&Игра", 0, false },
    { "VLMnu", nullptr, "&Ваше лото", 0, true },
    { "NewVLItem", "VLMnu", "&Новый", 2, false },
    { "LoadVLItem", "VLMnu", "&Загрузить", 2, true },
    { "N1", "VLMnu", nullptr, 0, false },
    { "TiragVLItem", "VLMnu", "&Тираж", 2, true },
    { "BiletVLItem", "TiragVLItem", "&Ввод билетов", 0, false },
    { "SaveVLItem", "TiragVLItem", "&Сохранить", 2, false },
    { "N8", "TiragVLItem", nullptr, 0, false },
    { "IgraVLItem", "TiragVLItem", "&Игра", 0, false },
    { "ServMnu", nullptr, "Се&рвис", 0, true },
    { "ParamItem", "ServMnu", "&Параметры программы", 0, false },
    { "GenerItem", "ServMnu", "&Генератор билетов", 0, false },
    { "N6", "ServMnu", nullptr, 0, false },
    { "ArhivItem", "ServMnu", "&Архив тиражей", 0, false },
    { "StatItem", "ServMnu", "&Статистика тиражей", 0, false },
    { "N9", "ServMnu", nullptr, 0, false },
    { "ImportMnu", "ServMnu", "&Импорт билетов", 0, true },
    { "ImportSLFileItem", "ImportMnu", "Суперлото - из &файла...", 1, false },
    { "ImportSLClipItem", "ImportMnu", "Суперлото - из &буфера обмена", 1, false },
    { "ImportVLFileItem", "ImportMnu", "&Ваше лото - из файла...", 2, false },
    { "ImportVLClipItem", "ImportMnu", "Ваше лото - из буфера &обмена", 2, false },
    { "ImportSLPictureItem", "ImportMnu", "Суперлото - с &картинки...", 1, false },
    { "ImportVLPictureItem", "ImportMnu", "Ваше &лото - с картинки...", 2, false },
    { "ExportMnu", "ServMnu", "&Экспорт билетов", 0, true },
    { "ExportSLItem", "ExportMnu", "&Суперлото...", 1, false },
    { "ExportVLItem", "ExportMnu", "&Ваше лото...", 2, false },
    { "ExitMnu", nullptr, "Вы&ход", 0, false },
};
} // namespace

// Runs once, from the constructor, after FLayout is made and before FParts exists; nothing here
// may ask for Draws().
void TMainFrm::BuildMenus()
{
    FMainMenu1 = new QMenuBar(this);
    FMainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    QHash<QString, QMenu *> menus;
    for (const TMenuItemDef &d : MainMenu1Items) {
        QMenu *parent = d.Parent ? menus.value(QLatin1String(d.Parent)) : nullptr;
        QAction *a = nullptr;
        if (!d.Caption) {
            // A separator has no branch for the bar: its row must have a parent.
            a = parent->addSeparator();
        } else if (d.HasSubMenu) {
            auto *m = new QMenu(
                QString::fromUtf8(d.Caption), parent ? static_cast<QWidget *>(parent) : FMainMenu1);
            m->setObjectName(QLatin1String(d.Name));
            menus.insert(QLatin1String(d.Name), m);
            // A sub-menu is shown in its parent through this action. Both get the same name, so
            // MenuItem("LoadSLItem") gives the action to enable and SubMenu("LoadSLItem") the menu
            // to fill.
            a = m->menuAction();
            if (parent)
                parent->addMenu(m);
            else
                FMainMenu1->addMenu(m);
        } else {
            a = new QAction(
                QString::fromUtf8(d.Caption), parent ? static_cast<QObject *>(parent) : FMainMenu1);
            if (parent)
                parent->addAction(a);
            else
                FMainMenu1->addAction(a);
        }
        a->setObjectName(QLatin1String(d.Name));
        if (d.Tag)
            a->setData(d.Tag);
    }
    // "Тираж" is the default item of its lottery's menu; the style does not
    // embolden an item that opens a sub-menu, so its font says it.
    for (const char *name : { "SLMnu", "VLMnu" }) {
        // Found by name, so this has to follow the loop that names the actions.
        QAction *tirag
            = MenuItem(QLatin1String(name) == QLatin1String("SLMnu") ? QStringLiteral("TiragSLItem")
                                                                     : QStringLiteral("TiragVLItem"));
        menus.value(QLatin1String(name))->setDefaultAction(tirag);
        tirag->setFont(WindowFont(true));
    }
    connect(MenuItem(QStringLiteral("ExitMnu")), &QAction::triggered, this, &TMainFrm::ExitMnuClick);

    // F10 opens the menu bar in sight, as the desktop's programs do.
    auto *f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    f10->setObjectName(QStringLiteral("MenuBarKey"));
    connect(f10, &QShortcut::activated, this, [this] {
        if (!FWindowMenu)
            return;
        // Takes the first item that can be used, then stops; hidden and disabled ones are passed
        // over.
        for (QAction *a : FWindowMenu->actions())
            if (a->isVisible() && a->isEnabled()) {
                TBarItemKeys *itemKeys = nullptr;
                // TBarItemKeys has no Q_OBJECT, so findChild cannot look for it by type;
                // dynamic_cast can. Only MainMenu2 is given one, so on MainMenu1 this stays null
                // and the bar opens the menu itself.
                for (QObject *c : FWindowMenu->children())
                    if (auto *k = dynamic_cast<TBarItemKeys *>(c))
                        itemKeys = k;
                if (!a->menu() && itemKeys)
                    itemKeys->Reach(a);
                else
                    FWindowMenu->setActiveAction(a);
                return;
            }
    });

    FMainMenu2 = new QMenuBar(this);
    FMainMenu2->setObjectName(QStringLiteral("MainMenu2"));
    auto *mainItem = new QAction(QStringLiteral("&Главное меню"), FMainMenu2);
    mainItem->setObjectName(QStringLiteral("MainMenuItem"));
    FMainMenu2->addAction(mainItem);
    auto *printItem = new QAction(QStringLiteral("Пе&чать"), FMainMenu2);
    printItem->setObjectName(QStringLiteral("PrintItem"));
    FMainMenu2->addAction(printItem);
    new TBarItemKeys(FMainMenu2);
    // Both bars are children of the window, and only the one SetWindowMenu picks may be seen.
    FMainMenu2->hide();

    SetWindowMenu(FMainMenu1);
}

// Called at each page change, often with the bar already in place; the early return then spares
// the layout.
void TMainFrm::SetWindowMenu(QMenuBar *Menu)
{
    if (FWindowMenu == Menu)
        return;
    // The layout lets go of the former bar without hiding or deleting it. Left visible, it would
    // stay on the window along with the new one.
    if (FWindowMenu)
        FWindowMenu->hide();
    FWindowMenu = Menu;
    FLayout->setMenuBar(Menu);
    Menu->show();
}

QAction *TMainFrm::MenuItem(const QString &Name) const
{
    // The search goes down through all descendants, so items deep in sub-menus are found too.
    return findChild<QAction *>(Name);
}

QMenu *TMainFrm::SubMenu(const QString &Name) const
{
    return findChild<QMenu *>(Name);
}

// Any number other than LotterySL picks the "Ваше лото" items. Needs FParts, since Draws() reads
// from it.
void TMainFrm::RefreshLotteryMenu(int Lottery)
{
    const bool sl = Lottery == LotterySL;
    QAction *tirag = MenuItem(ChooseVar(sl, QStringLiteral("TiragSLItem"), QStringLiteral("TiragVLItem")));
    QAction *load = MenuItem(ChooseVar(sl, QStringLiteral("LoadSLItem"), QStringLiteral("LoadVLItem")));
    const TCurrentDraw *draw = Draws().Of(Lottery);
    const bool exists = draw->Exists();
    tirag->setVisible(exists);
    // Set before the return below: loading depends on the archive file alone and must be right
    // even when the lottery has no draw.
    load->setEnabled(!ArchivePath.isEmpty() && QFileInfo::exists(ArchivePath));
    if (!exists)
        return;
    // The first "&" marks the shortcut letter; those in the draw's number are doubled to be shown
    // as they are: "12&3" gives "&Тираж 12&&3", read as "Тираж 12&3". The replacing is done on a
    // copy, so the draw keeps its number.
    tirag->setText(
        QStringLiteral("&Тираж ") + QString(draw->NomTir()).replace(QLatin1Char('&'), QStringLiteral("&&")));
}

// The file is looked at only when this is called, so it has to be called again after the archive
// appears, goes away or changes its path.
void TMainFrm::RefreshArchiveItem()
{
    MenuItem(QStringLiteral("ArhivItem"))
        ->setEnabled(!ArchivePath.isEmpty() && QFileInfo::exists(ArchivePath));
}
