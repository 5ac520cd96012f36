#pragma once
// A single-line edit field. A field that a command reads as a number shows a red frame
// while its text does not read as one; nothing else happens, as with any typing.

#include <QLineEdit>

class FieldEdit : public QLineEdit {
public:
    enum class Reading { Text, Integer, Real };

    FieldEdit(Reading reading, QWidget* parent);

    Reading reading() const { return reading_; }
    bool isMarked() const { return marked_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateMark();

    Reading reading_;
    bool marked_ = false;
};
