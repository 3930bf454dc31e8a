#pragma once
// The application object, the program's version numbers, and the one file
// type the program declares at start-up (and never uses).

#include <QApplication>
#include <QString>
#include <QStringList>

#include <cstdint>

class MenuBar1;

struct FileType {
    QString Name;
    QStringList Extensions;
    QString MacType;
    QString MacCreator;
};

namespace FileTypes {
// Declares the program's file type: "text", no extensions, "TEXT", "R*ch".
void _Initialize();
// The declared file type, or null before start-up and after release.
const FileType* pText();
void release();
} // namespace FileTypes

class theApp : public QApplication {
    Q_OBJECT
public:
    theApp(int& argc, char** argv);

    std::int32_t MajorVersion() const;
    std::int32_t MinorVersion() const;

    // The application's menu bar: the shared MenuBar1.
    MenuBar1* menuBar() const { return menuBar_; }
    void setMenuBar(MenuBar1* bar) { menuBar_ = bar; }

private:
    MenuBar1* menuBar_ = nullptr;
};

// The application object, or null when the running QApplication is not a theApp.
theApp* App();
