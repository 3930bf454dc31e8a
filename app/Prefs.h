#pragma once
// The small units dialog: kilograms or pounds, American or SI laboratory units.
// It shows the units in force when it opens; only its OK button applies a new
// choice (converting the values already entered), its close box applies nothing.

#include <QPointer>
#include <QWidget>

class QButtonGroup;
class QCloseEvent;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class Prefs : public QWidget {
    Q_OBJECT
public:
    // The open Prefs window, or a new one built, opened and shown.
    static Prefs* instance();
    static Prefs* existing();

    // The controls, found by name (objectName).
    QGroupBox* GroupBox1() const;
    QRadioButton* useKG() const;
    QRadioButton* useLbs() const;
    QGroupBox* GroupBox2() const;
    QRadioButton* useAm() const;
    QRadioButton* useSI() const;
    QLabel* StaticText1() const;
    QPushButton* PrefsOK() const;
    QLabel* StaticText2() const;

    // OK: converts the fields whose unit changes, stores KG and SI,
    // recomputes and closes this window.
    void PrefsOK_Action(QPushButton* button);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    explicit Prefs(QWidget* parent);
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void Event_Open();

    static QPointer<Prefs> instance_;
};
