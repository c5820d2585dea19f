#pragma once
// Names for the screen reader. Most fields of the program stand beside a
// caption label placed by hand, not bound to it; a reader then says "text"
// and nothing more. NameControls gives every control a player can reach that
// has no name yet the name of its caption (the label just left of it on its
// line, or just above it), binding the label to it as its buddy; failing a
// label, its tooltip. Names set in the code are never touched.
#include <QString>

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
