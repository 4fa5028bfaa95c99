#pragma once
// Handing things to the desktop: opening a file or a link with whatever the user's
// desktop associates with it, and starting our own program again.
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>

// Opens a local file with its associated program; false when nothing answered.
bool OtworzPlik(const QString& path);
// Opens a URL (mailto:, http:, ...) with its associated program.
bool OtworzAdres(const QString& url);
// Opens the help text "Info.txt": from the current folder, as a bare name would be found,
// else the copy beside the program (started from a launcher, the current folder is rarely
// the program's). Nothing is reported when neither opens.
void OtworzPomoc();
// Starts an executable by its explicit path, detached, no shell in between, with the
// environment the program itself was started with.
bool UruchomProgram(const QString& executable, const QStringList& arguments = {});

// Tests replace the start of a process with a recorder (nothing is started while one is set).
using Uruchamianie = std::function<bool(const QString& executable, const QStringList& arguments,
                                        const QProcessEnvironment& environment)>;
void UstawUruchamianie(Uruchamianie recorder);
