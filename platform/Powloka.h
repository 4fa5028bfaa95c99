#pragma once
// Handing things to the desktop: opening a file or a link with whatever the user's
// desktop associates with it, and starting our own program again.
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>

// Opens a local file with its associated program; false when nothing answered at once.
bool OtworzPlik(const QString& path);
// Opens a URL (mailto:, http:, ...) with its associated program; false as above.
bool OtworzAdres(const QString& url);
// Opens the help text "Info.txt": from the current folder, as a bare name would be found,
// else the copy beside the program (started from a launcher, the current folder is rarely
// the program's). When it is not there or nothing opens it, the report says so.
void OtworzPomoc();
// Opens a link the user clicked; when nothing opens it, the report says so.
void OtworzLink(const QString& url);

// The report of a file or an address the desktop did not open: one Polish sentence naming
// it. Unset, it goes to standard error.
using RaportOtwierania = std::function<void(const QString& message)>;
void UstawRaportOtwierania(RaportOtwierania report);

// Where the desktop's opener is xdg-open, Qt only starts it and never hears whether it
// opened anything (it finds no program for the file: the user saw nothing). From this call
// on, files and links go to xdg-open started by the program itself (no shell, with the
// environment the program was started with), and its failure reaches the report. Call once
// at start, after the application object exists. Does nothing on other systems.
void PrzejmijOtwieranie();

// Starts an executable by its explicit path, detached, no shell in between, with the
// environment the program itself was started with.
bool UruchomProgram(const QString& executable, const QStringList& arguments = {});

// Tests replace the start of a process with a recorder (nothing is started while one is set).
using Uruchamianie = std::function<bool(const QString& executable, const QStringList& arguments,
                                        const QProcessEnvironment& environment)>;
void UstawUruchamianie(Uruchamianie recorder);
