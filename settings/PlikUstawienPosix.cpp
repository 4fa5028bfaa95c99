// Cfg.ini on Linux and other POSIX systems.
//
// The lock: flock on the file itself, the one its name leads to after links. Every save of
// that file, through whatever link or folder, meets the same lock, and it needs nothing of
// the folder but the right to enter it (a folder its user can write but not list works).
// A save replaces the file by a rename, so a waiter may get the lock of a file that is no
// longer there: it then checks that the name still leads to the file it locked, and starts
// again if not. A file that does not exist yet has no lock: the first save puts its new file
// in place only if none is there (else it starts again and meets the lock of the one that
// won). Closing the descriptor (also when the process dies) releases the lock.
//
// The wait is bounded (CzasNaBlokade): a process that holds the lock and never lets go must
// not freeze the ruler, nor keep a program that was asked to end from ending.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/SygnalyKonca.h"
#include "settings/PlikUstawien.h"

namespace {

class Deskryptor {
public:
    explicit Deskryptor(int fd = -1) : FFd(fd) {}
    ~Deskryptor() {
        if (FFd >= 0) ::close(FFd);
    }
    Deskryptor(Deskryptor&& d) noexcept : FFd(std::exchange(d.FFd, -1)) {}
    Deskryptor& operator=(Deskryptor&& d) noexcept {
        std::swap(FFd, d.FFd);
        return *this;
    }
    int Fd() const { return FFd; }
    // Closes now, reporting the error a late write may only show here.
    bool Zamknij() {
        const int fd = std::exchange(FFd, -1);
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int FFd;
};

QByteArray Nazwa(const QString& sciezka) {
    return QFile::encodeName(sciezka);
}

bool TenSam(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// ---- reading, bounded --------------------------------------------------------------------

OdczytPliku Tylko(StanPliku stan) {
    OdczytPliku p;
    p.Stan = stan;
    return p;
}

// The whole of an open regular file, never past the cap: it may have grown since `st`.
OdczytPliku CzytajOtwarty(int fd, const struct stat& st) {
    if (!S_ISREG(st.st_mode)) return Tylko(StanPliku::Inny);
    if (st.st_size > NajwiekszyCfgIni) return Tylko(StanPliku::ZaDuzy);
    OdczytPliku p{StanPliku::Jest, QByteArray(qsizetype(st.st_size) + 1, Qt::Uninitialized)};
    qsizetype razem = 0;
    for (;;) {
        if (razem == p.Tresc.size()) {
            if (razem > NajwiekszyCfgIni) return Tylko(StanPliku::ZaDuzy);
            p.Tresc.resize(std::min<qsizetype>(razem * 2 + 4096, NajwiekszyCfgIni + 1));
        }
        const ssize_t r =
            ::pread(fd, p.Tresc.data() + razem, size_t(p.Tresc.size() - razem), off_t(razem));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return Tylko(StanPliku::Blad);
        if (r == 0) break;
        razem += r;
    }
    if (razem > NajwiekszyCfgIni) return Tylko(StanPliku::ZaDuzy);
    p.Tresc.resize(razem);
    return p;
}

// ---- the lock ----------------------------------------------------------------------------

// A blocking flock is woken by a timer signal of this thread every few milliseconds, to look
// at the clock and at a request to end; a real-time signal nothing else here uses, with a
// handler that does nothing (installed without SA_RESTART, so the wait returns EINTR).
void Budzik(int) {}

#ifdef SIGEV_THREAD_ID
int SygnalBudzika() {
    static const int sygnal = [] {
        const int s = SIGRTMIN + 4;
        struct sigaction a = {};
        a.sa_handler = Budzik;
        sigemptyset(&a.sa_mask);
        a.sa_flags = 0;
        ::sigaction(s, &a, nullptr);
        return s;
    }();
    return sygnal;
}

class Budzenie {
public:
    Budzenie() {
        struct sigevent ev = {};
        ev.sigev_notify = SIGEV_THREAD_ID;
        ev.sigev_signo = SygnalBudzika();
        ev._sigev_un._tid = ::gettid();
        if (::timer_create(CLOCK_MONOTONIC, &ev, &FCzasomierz) != 0) return;
        struct itimerspec co = {};
        co.it_value.tv_nsec = 20'000'000;
        co.it_interval.tv_nsec = 20'000'000;
        FDziala = ::timer_settime(FCzasomierz, 0, &co, nullptr) == 0;
        if (!FDziala) ::timer_delete(FCzasomierz);
    }
    ~Budzenie() {
        if (!FDziala) return;
        ::timer_delete(FCzasomierz);
        // A wake-up already sent would interrupt some later call: take it now.
        sigset_t zbior;
        sigemptyset(&zbior);
        sigaddset(&zbior, SygnalBudzika());
        sigset_t bylo;
        ::pthread_sigmask(SIG_BLOCK, &zbior, &bylo);
        const struct timespec zero = {};
        while (::sigtimedwait(&zbior, nullptr, &zero) > 0) {
        }
        ::pthread_sigmask(SIG_SETMASK, &bylo, nullptr);
    }
    Budzenie(const Budzenie&) = delete;
    Budzenie& operator=(const Budzenie&) = delete;
    bool Dziala() const { return FDziala; }

private:
    timer_t FCzasomierz{};
    bool FDziala = false;
};
#else
struct Budzenie {
    bool Dziala() const { return false; }
};
#endif

using Zegar = std::chrono::steady_clock;

// Once the program has been asked to end, no wait goes on past the bound counted from the
// moment a wait first saw that request: the saves made on the way out still wait their turn
// (rulers ended together at a logout all save), and the program ends within the bound.
Zegar::time_point KoniecCzekania(Zegar::time_point wlasny) {
    static std::atomic<Zegar::rep> zadanyOd{0};
    if (ZadanoKonca()) {
        Zegar::rep zero = 0;
        zadanyOd.compare_exchange_strong(zero, Zegar::now().time_since_epoch().count());
    }
    const Zegar::rep od = zadanyOd.load();
    if (od == 0) return wlasny;
    return std::min(wlasny, Zegar::time_point(Zegar::duration(od)) + CzasNaBlokade);
}

// An exclusive lock on `fd`, waiting at most until `koniec`; false when it is not had.
bool Zablokuj(int fd, Zegar::time_point koniec) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK) return false;
    const Budzenie budzik;
    for (;;) {
        if (Zegar::now() >= KoniecCzekania(koniec)) return false;
        if (budzik.Dziala()) {
            if (::flock(fd, LOCK_EX) == 0) return true;
            if (errno != EINTR) return false;
        } else {
            // No timer to wake a blocking wait: look again every few milliseconds.
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
            if (errno != EWOULDBLOCK) return false;
            const struct timespec chwila = {0, 5'000'000};
            ::nanosleep(&chwila, nullptr);
        }
    }
}

// ---- temporary files ----------------------------------------------------------------------

// A save writes a temporary file beside the target: its name is the target's, ".zapis-" and
// six letters or digits. The save holds a lock on it while it lives, so a later save knows
// one a killed save left behind: a file of that name that nobody holds. (So the clean-up
// needs no lock of the target's: it is safe also before the first save of a file.)
const QString Przyrostek = QStringLiteral(".zapis-");
constexpr int LosoweZnaki = 6;

bool NazwaTymczasowa(const QString& nazwa, const QString& cel) {
    if (nazwa.size() != cel.size() + Przyrostek.size() + LosoweZnaki) return false;
    if (!nazwa.startsWith(cel + Przyrostek)) return false;
    for (qsizetype i = nazwa.size() - LosoweZnaki; i < nazwa.size(); ++i)
        if (!nazwa[i].isLetterOrNumber() || nazwa[i].unicode() > 0x7F) return false;
    return true;
}

// Removes the temporary files beside `cel` that no save holds. A folder that cannot be listed
// keeps them.
void UsunPozostalosci(const QString& cel) {
    const QFileInfo info(cel);
    const QDir folder = info.absoluteDir();
    const QString nazwa = info.fileName();
    const QStringList pliki =
        folder.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    for (const QString& p : pliki) {
        if (!NazwaTymczasowa(p, nazwa)) continue;
        const QByteArray sciezka = Nazwa(folder.filePath(p));
        const Deskryptor fd(
            ::open(sciezka.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (fd.Fd() < 0 || ::flock(fd.Fd(), LOCK_EX | LOCK_NB) != 0) continue;
        struct stat jest = {}, pod = {};
        if (::fstat(fd.Fd(), &jest) == 0 && ::lstat(sciezka.constData(), &pod) == 0 &&
            TenSam(jest, pod))
            ::unlink(sciezka.constData());
    }
}

// A new temporary file beside `cel`, created and locked. Fd() < 0 on failure, errno then
// telling why.
struct Tymczasowy {
    QByteArray Nazwa;
    Deskryptor Plik;
};

void ZalozTymczasowy(const QString& cel, Tymczasowy& t) {
    static const char znaki[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int proba = 0; proba < 100; ++proba) {
        QString los;
        for (int i = 0; i < LosoweZnaki; ++i)
            los += QLatin1Char(znaki[QRandomGenerator::global()->bounded(int(sizeof znaki - 1))]);
        t.Nazwa = Nazwa(cel + Przyrostek + los);
        const int fd =
            ::open(t.Nazwa.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return;
        Deskryptor plik(fd);
        // Another save's clean-up may have taken it between the two calls: then a new one.
        struct stat jest = {}, pod = {};
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &jest) != 0 ||
            ::lstat(t.Nazwa.constData(), &pod) != 0 || !TenSam(jest, pod))
            continue;
        t.Plik = std::move(plik);
        return;
    }
    errno = EEXIST;
}

bool ZapiszWszystko(int fd, const QByteArray& tresc, off_t od = -1) {
    const char* p = tresc.constData();
    qsizetype reszta = tresc.size();
    off_t gdzie = od;
    while (reszta > 0) {
        const ssize_t r =
            od < 0 ? ::write(fd, p, size_t(reszta)) : ::pwrite(fd, p, size_t(reszta), gdzie);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        p += r;
        reszta -= r;
        gdzie += r;
    }
    return true;
}

// The new content on the disk in the temporary file, closed (the lock goes with it only at
// the rename's end, as the name is then gone).
bool Wypelnij(Tymczasowy& t, const QByteArray& tresc) {
    return ZapiszWszystko(t.Plik.Fd(), tresc) && ::fsync(t.Plik.Fd()) == 0;
}

// The rename on the disk too; a folder that cannot be opened or synced (one that cannot be
// listed, some file systems) does not make the save a failure.
void UtrwalFolder(const QString& cel) {
    const Deskryptor folder(::open(Nazwa(QFileInfo(cel).absolutePath()).constData(),
                                   O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Fd() >= 0) ::fsync(folder.Fd());
}

// ---- writing -------------------------------------------------------------------------------

// In place: the file's own inode rewritten, for a file the rename would split (other hard
// links) or could not reach (its folder takes no new file, or its owner cannot be kept).
// Not crash-safe; a failure part-way puts the old bytes back where it can.
bool WMiejscu(const QString& cel, const QByteArray& stara, const QByteArray& tresc) {
    Deskryptor fd(::open(Nazwa(cel).constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
    if (fd.Fd() < 0) return false;
    if (ZapiszWszystko(fd.Fd(), tresc, 0) && ::ftruncate(fd.Fd(), off_t(tresc.size())) == 0 &&
        ::fsync(fd.Fd()) == 0)
        return fd.Zamknij();
    if (ZapiszWszystko(fd.Fd(), stara, 0)) ::ftruncate(fd.Fd(), off_t(stara.size()));
    return false;
}

enum class Zamiana { Zrobiona, Odmowa, WMiejscu };

// The new content in a temporary file beside the old one, on the disk, with the old file's
// owner, group and permission bits, renamed over it: after a crash or a power cut the file is
// the old one or the new one, whole.
Zamiana Zamien(const QString& cel, const QByteArray& tresc, const struct stat& stary) {
    Tymczasowy t;
    ZalozTymczasowy(cel, t);
    if (t.Plik.Fd() < 0)
        return errno == EACCES || errno == EPERM ? Zamiana::WMiejscu : Zamiana::Odmowa;
    const auto porzuc = [&](Zamiana co) {
        ::unlink(t.Nazwa.constData());
        return co;
    };
    struct stat nowy = {};
    if (::fstat(t.Plik.Fd(), &nowy) != 0) return porzuc(Zamiana::Odmowa);
    // A file given away (root saving a user's file, a member of a shared file's group) keeps
    // its owner and group, or it is written in place, where they stay by themselves.
    if ((nowy.st_uid != stary.st_uid || nowy.st_gid != stary.st_gid) &&
        ::fchown(t.Plik.Fd(), stary.st_uid, stary.st_gid) != 0)
        return porzuc(Zamiana::WMiejscu);
    ::fchmod(t.Plik.Fd(), stary.st_mode & 07777);  // best effort, as any editor's save
    if (!Wypelnij(t, tresc)) return porzuc(Zamiana::Odmowa);
    if (::rename(t.Nazwa.constData(), Nazwa(cel).constData()) != 0) return porzuc(Zamiana::Odmowa);
    t.Plik.Zamknij();
    UtrwalFolder(cel);
    return Zamiana::Zrobiona;
}

enum class Nowy { Zalozony, Istnieje, Odmowa };

// The first save of a file that is not there: the new file is put in place only while there
// is still none, so of two first saves one wins and the other starts again over its file.
Nowy Zaloz(const QString& cel, const QByteArray& tresc) {
    Tymczasowy t;
    ZalozTymczasowy(cel, t);
    if (t.Plik.Fd() < 0) return Nowy::Odmowa;
    const QByteArray nazwa = Nazwa(cel);
    const auto porzuc = [&](Nowy co) {
        ::unlink(t.Nazwa.constData());
        return co;
    };
    if (!Wypelnij(t, tresc)) return porzuc(Nowy::Odmowa);
    int rc = -1;
#ifdef RENAME_NOREPLACE
    rc = ::renameat2(AT_FDCWD, t.Nazwa.constData(), AT_FDCWD, nazwa.constData(), RENAME_NOREPLACE);
    if (rc != 0 && errno == EEXIST) return porzuc(Nowy::Istnieje);
    if (rc != 0 && errno != EINVAL && errno != ENOSYS) return porzuc(Nowy::Odmowa);
#endif
    if (rc != 0) {
        // A file system without that kind of rename: a hard link fails the same way when the
        // name is taken; one without hard links either gets a plain rename.
        rc = ::link(t.Nazwa.constData(), nazwa.constData());
        if (rc != 0 && errno == EEXIST) return porzuc(Nowy::Istnieje);
        if (rc == 0)
            ::unlink(t.Nazwa.constData());
        else if (::rename(t.Nazwa.constData(), nazwa.constData()) != 0)
            return porzuc(Nowy::Odmowa);
    }
    t.Plik.Zamknij();
    UtrwalFolder(cel);
    return Nowy::Zalozony;
}

// A Cfg.ini that is a link is written where the link points, and stays a link. Empty when
// the links go round in a circle.
QString Cel(const QString& pelna) {
    QFileInfo f(pelna);
    for (int i = 0; i < 40 && f.isSymbolicLink(); ++i) f.setFile(f.symLinkTarget());
    return f.isSymbolicLink() ? QString() : f.absoluteFilePath();
}

// The per-user folder is made on the first save, private to the user like the rest of
// ~/.config; never a folder right under the file system's root (a home that is "/" or
// missing from the environment must not give every user a /.config).
bool ZalozFolder(const QString& folder) {
    const QFileInfo f(folder);
    if (f.isDir()) return true;
    const QString wyzej = f.absolutePath();
    if (wyzej == f.absoluteFilePath() || QFileInfo(wyzej).isRoot()) return false;
    if (!ZalozFolder(wyzej)) return false;
    return ::mkdir(Nazwa(folder).constData(), 0700) == 0 || errno == EEXIST;
}

}  // namespace

OdczytPliku CzytajPlik(const QString& sciezka) {
    // The type is checked before opening, so no device is ever opened, and again on the open
    // descriptor, in case the name was swapped in between; O_NONBLOCK keeps even that open
    // from waiting.
    const QByteArray nazwa = Nazwa(sciezka);
    struct stat st = {};
    if (::stat(nazwa.constData(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return Tylko(StanPliku::Brak);
        return Tylko(errno == EACCES ? StanPliku::Niedostepny : StanPliku::Blad);
    }
    if (!S_ISREG(st.st_mode)) return Tylko(StanPliku::Inny);
    if (st.st_size > NajwiekszyCfgIni) return Tylko(StanPliku::ZaDuzy);
    const Deskryptor fd(::open(nazwa.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.Fd() < 0) return Tylko(StanPliku::Blad);
    if (::fstat(fd.Fd(), &st) != 0) return Tylko(StanPliku::Blad);
    return CzytajOtwarty(fd.Fd(), st);
}

bool ZastapPlik(const QString& plik, const QString& wzor, const Przerobka& przerob,
                QByteArray& wynik) {
    const QString pelna = QFileInfo(plik).absoluteFilePath();
    if (!wzor.isEmpty() && !ZalozFolder(QFileInfo(pelna).absolutePath())) return false;
    const Zegar::time_point koniec = Zegar::now() + CzasNaBlokade;
    // Each round ends in a save, a refusal, or a file replaced meanwhile by another save;
    // the last cannot go on for ever, as the lock's wait is bounded.
    for (int runda = 0; runda < 1000; ++runda) {
        const QString cel = Cel(pelna);
        if (cel.isEmpty()) return false;
        const QByteArray nazwa = Nazwa(cel);
        struct stat st = {};
        if (::stat(nazwa.constData(), &st) != 0) {
            if (errno != ENOENT) return false;
            UsunPozostalosci(cel);
            // The per-user file starts as a copy of the one beside the program.
            QByteArray poczatek;
            if (!wzor.isEmpty())
                if (OdczytPliku w = CzytajPlik(wzor); w.Stan == StanPliku::Jest)
                    poczatek = std::move(w.Tresc);
            Przerobiony p = przerob(poczatek);
            if (p.Co == Przerobiony::Odmowa) return false;
            QByteArray tresc = p.Co == Przerobiony::Nowy ? std::move(p.Tresc) : poczatek;
            if (tresc.size() > NajwiekszyCfgIni) return false;
            switch (Zaloz(cel, tresc)) {
                case Nowy::Zalozony:
                    wynik = std::move(tresc);
                    return true;
                case Nowy::Istnieje:
                    continue;
                case Nowy::Odmowa:
                    return false;
            }
        }
        // Not a regular file or too big to keep whole: replacing it would lose what it holds.
        if (!S_ISREG(st.st_mode) || st.st_size > NajwiekszyCfgIni) return false;
        const Deskryptor fd(
            ::open(nazwa.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (fd.Fd() < 0 || !Zablokuj(fd.Fd(), koniec)) return false;
        struct stat zablokowany = {}, teraz = {};
        if (::fstat(fd.Fd(), &zablokowany) != 0) return false;
        if (::stat(nazwa.constData(), &teraz) != 0 || !TenSam(zablokowany, teraz))
            continue;  // replaced while this save waited: the lock of the new file, then

        // Under the lock: no other save of this file is under way.
        const OdczytPliku stary = CzytajOtwarty(fd.Fd(), zablokowany);
        // Read-only: a rename would replace it without complaint, so its own write
        // permission is asked for first.
        if (stary.Stan != StanPliku::Jest || ::access(nazwa.constData(), W_OK) != 0) return false;
        UsunPozostalosci(cel);
        Przerobiony p = przerob(stary.Tresc);
        if (p.Co == Przerobiony::Odmowa) return false;
        if (p.Co == Przerobiony::BezZmian) {
            wynik = stary.Tresc;
            return true;
        }
        // A file past the cap would read as all defaults at the next start.
        if (p.Tresc.size() > NajwiekszyCfgIni) return false;
        Zamiana z =
            zablokowany.st_nlink > 1 ? Zamiana::WMiejscu : Zamien(cel, p.Tresc, zablokowany);
        if (z == Zamiana::WMiejscu)
            z = WMiejscu(cel, stary.Tresc, p.Tresc) ? Zamiana::Zrobiona : Zamiana::Odmowa;
        if (z != Zamiana::Zrobiona) return false;
        wynik = std::move(p.Tresc);
        return true;
    }
    return false;
}
