#pragma once
// A single-line edit field. A field that a command reads as a number shows a red frame
// while its text does not read as one; nothing else happens, as with any typing. A text
// too long for the field is never cut silently: a mark in the top right corner says so
// and the whole text is the field's tooltip. Ctrl+Z undoes the field's own typing; with
// none to undo it is left to the window. Alt with a letter is a mnemonic, never typing.

#include <QLineEdit>

class FieldEdit : public QLineEdit {
public:
    enum class Reading { Text, Integer, Real };

    FieldEdit(Reading reading, QWidget* parent);

    Reading reading() const { return reading_; }
    bool isMarked() const { return marked_; }
    bool overflows() const { return overflows_; }
    // The tooltip shown while the text fits (empty: none).
    void setHint(const QString& hint);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateMark();
    void updateOverflow();

    Reading reading_;
    bool marked_ = false;
    bool overflows_ = false;
    QString hint_;
};
