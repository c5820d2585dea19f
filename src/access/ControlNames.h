#pragma once
// Names for the screen reader. Most fields of the program stand beside a
// caption label placed by hand, not bound to it; a reader then says "text"
// and nothing more. NameControls gives every control a player can reach that
// has no name yet the name of its caption (the label just left of it on its
// line, or just above it), binding the label to it as its buddy; failing a
// label, its tooltip. Names set in the code are never touched.
#include <QString>

class QAccessibleEvent;
class QObject;
class QWidget;

// Names the controls of Root and all its children now.
void NameControls(QWidget *Root);

// Names the controls of every window and page as it is shown, from now on.
// Owner holds the watcher (the application object).
void NameControlsOnShow(QObject *Owner);

// What a dialog says when it comes up, after its title and focus: its
// read-only texts (under the titles of their boxes), a message box its text,
// and its default button.
// Said by the announcer for every dialog of the program's own as it is shown.
QString DialogSummary(QWidget *Dialog);

// The name a reader gives Widget now (empty: none).
QString SpokenName(QWidget *Widget);

// While one lives, the screen reader is told nothing of what changes. For
// making a hidden page beside a window the reader already follows: told of
// each of its hundreds of new controls and table cells, Orca falls minutes
// behind and leaves the player's keys unanswered. The reader learns of the
// controls when the page is shown, as of a page made before the window.
class TQuietForReader {
public:
    TQuietForReader();
    ~TQuietForReader();
    TQuietForReader(const TQuietForReader &) = delete;
    TQuietForReader &operator=(const TQuietForReader &) = delete;

private:
    using THandler = void (*)(QAccessibleEvent *);
    THandler FPrevious;
};
