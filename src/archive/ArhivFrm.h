#pragma once
// The archive window: every stored draw, grouped by lottery, and a button that
// deletes the selected one.
#include <QDialog>

#include <functional>

class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TClickImage;
class TGradPan;

class TArhivFrm : public QDialog {
    Q_OBJECT
public:
    // Deleted is told the lottery (1 or 2) of every draw deleted, so that the
    // main menu can follow.
    explicit TArhivFrm(QWidget *Parent = nullptr, std::function<void(int)> Deleted = {});

    enum : int { RoleEntry = Qt::UserRole, RoleLottery, RoleHeader, RoleResults };

    // Handlers.
    void FormCreate();
    void FillList();
    void ListView1Change(QTreeWidgetItem *Item);
    void Image3Click();
    void PrintBtnClick();

    QTreeWidget *ListView1() const { return FListView1; }
    TClickImage *Image3() const { return FImage3; }
    QToolButton *PrintBtn() const { return FPrintBtn; }
    // False when the last fill could not read the archive (and said so).
    bool ListRead() const { return FListRead; }

private:
    TGradPan *FGradPan3 = nullptr;
    TClickImage *FImage3 = nullptr;
    QToolButton *FPrintBtn = nullptr;
    QTreeWidget *FListView1 = nullptr;
    std::function<void(int)> FDeleted;
    bool FListRead = false;
};
