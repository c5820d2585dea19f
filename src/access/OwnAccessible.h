#pragma once
// The mark of the program's own accessible interfaces.
class QObject;

class TOwnAccessible {
public:
    virtual ~TOwnAccessible() = default;
};

// An interface asked for while Object was still being built was made for the
// base class it then was, and Qt keeps it for the object's life. This drops
// it when it is not one of ours, so that the next question makes the right
// one. Call it when Object is whole.
void ForgetForeignInterface(QObject *Object);
