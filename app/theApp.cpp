/*
 * Holds the program's one file type in a file-scope pointer that _Initialize fills and release
 * empties, so pText reads null outside that span; also gives theApp its version numbers and App()
 * its typed lookup.
 */
#include "theApp.h"

#include <memory>

#include "Version.h"

namespace FileTypes {
namespace {
std::unique_ptr<FileType> gText;
}

void _Initialize()
{
    // A second call replaces the earlier object, so a pointer taken from pText before it no longer
    // points at a live FileType.
    gText = std::make_unique<FileType>();
    gText->Name = QStringLiteral("text");
    gText->Extensions = QStringList();
    gText->MacType = QStringLiteral("TEXT");
    gText->MacCreator = QStringLiteral("R*ch");
}

const FileType* pText() { return gText.get(); }

void release() { gText.reset(); }
} // namespace FileTypes

theApp::theApp(int& argc, char** argv) : QApplication(argc, argv) {}

std::int32_t theApp::MajorVersion() const { return kMajorVersion; }
std::int32_t theApp::MinorVersion() const { return kMinorVersion; }

// Also null before any application object exists, since qobject_cast passes a null instance
// through.
theApp* App() { return qobject_cast<theApp*>(QCoreApplication::instance()); }
