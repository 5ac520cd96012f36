#pragma once
// A single-line edit field. A field that a command reads as a number shows a red frame
// while its text does not read as one; nothing else happens, as with any typing. A text
// too long for the field is never cut silently: a mark in the top right corner says so
// and the whole text is the field's tooltip. A value outside its meaningful range is
// marked in the bottom left corner, the warning in the tooltip. Ctrl+Z undoes the field's own typing; with
// none to undo it is left to the window. Alt with a letter is a mnemonic, never typing.

#include <QLineEdit>
#include <QStringList>

class FieldEdit : public QLineEdit {
public:
    enum class Reading { Text, Integer, Real };

    FieldEdit(Reading reading, QWidget* parent);

    Reading reading() const { return reading_; }
    bool isMarked() const { return marked_; }
    bool overflows() const { return overflows_; }
    // The tooltip shown while the text fits (empty: none).
    void setHint(const QString& hint);

    // The field's meaning and unit, first in its tooltip.
    void setMeaning(const QString& meaning);
    // A value outside its meaningful range: a mark in the bottom left corner and the
    // warning in the tooltip (empty: none).
    void setWarning(const QString& warning);
    bool isWarned() const { return !warning_.isEmpty(); }

    // A result: read-only, on the panel's colour, reached by a click but not by Tab.
    void setOutputOnly();
    bool isOutputOnly() const { return outputOnly_; }
    // A result computed before an input changed is greyed, its tooltip naming the inputs,
    // until it is computed again.
    void addOutOfDateCause(const QString& input);
    void clearOutOfDate();
    bool isOutOfDate() const { return !outOfDate_.isEmpty(); }
    // A result's precision, last in its tooltip (empty: none).
    void setPrecision(const QString& precision);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateMark();
    void updateOverflow();
    void updateToolTip();
    void updateTextColour();

    Reading reading_;
    bool marked_ = false;
    bool overflows_ = false;
    QString hint_;
    QString meaning_;
    QString warning_;
    bool outputOnly_ = false;
    QStringList outOfDate_;
    QString precision_;
};
