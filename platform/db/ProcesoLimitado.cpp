#include "platform/db/ProcesoLimitado.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Reloj = std::chrono::steady_clock;

void cerrar(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

qint64 restante(Reloj::time_point limite) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(limite - Reloj::now()).count();
}

// Reads the pipe to its end; false when a limit was passed first.
bool leerHastaElFin(int fd, Reloj::time_point limite, qint64 maximo, QByteArray& salida) {
    constexpr qsizetype kTrozo = 1 << 18;
    for (;;) {
        const qint64 espera = restante(limite);
        if (espera <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        const int r = ::poll(&p, 1, int(qMin<qint64>(espera, 1 << 30)));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        const qsizetype antes = salida.size();
        // Doubling, but never past the cap and one read more: output that
        // reaches the cap must not make this process ask for twice the cap.
        if (salida.capacity() < antes + kTrozo)
            salida.reserve(qMin<qint64>(qMax(2 * salida.capacity(), antes + kTrozo), maximo + kTrozo));
        salida.resize(antes + kTrozo);
        const ssize_t n = ::read(fd, salida.data() + antes, size_t(kTrozo));
        salida.resize(antes + qMax<ssize_t>(n, 0));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n == 0;
        if (salida.size() > maximo) return false;
    }
}

// Waits for the process until the limit, then kills it; its status.
int esperar(pid_t pid, Reloj::time_point limite, bool matar) {
    int estado = 0;
    while (!matar) {
        const pid_t r = ::waitpid(pid, &estado, WNOHANG);
        if (r == pid) return estado;
        if (r < 0 && errno != EINTR) return -1;
        if (restante(limite) <= 0) matar = true;
        else ::usleep(1000);
    }
    ::kill(pid, SIGKILL);
    while (::waitpid(pid, &estado, 0) < 0)
        if (errno != EINTR) return -1;
    return -1;
}

}  // namespace

SalidaProceso ejecutarLimitado(const QString& programa, const QStringList& argumentos, const LimitesProceso& limites,
                               const QStringList& entorno) {
    SalidaProceso r;
    // Everything the child needs is made before it starts: until its exec it
    // shares this process's memory and may only make system calls.
    std::vector<QByteArray> textos{QFile::encodeName(programa)};
    for (const QString& a : argumentos) textos.push_back(QFile::encodeName(a));
    std::vector<char*> argv;
    for (QByteArray& t : textos) argv.push_back(t.data());
    argv.push_back(nullptr);
    std::vector<QByteArray> variables;
    for (const QString& v : entorno) variables.push_back(v.toLocal8Bit());
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e) {
        const char* igual = std::strchr(*e, '=');
        const QByteArray nombre(*e, igual ? igual - *e + 1 : qsizetype(std::strlen(*e)));
        if (std::none_of(variables.begin(), variables.end(), [&](const QByteArray& v) { return v.startsWith(nombre); }))
            envp.push_back(*e);
    }
    for (QByteArray& v : variables) envp.push_back(v.data());
    envp.push_back(nullptr);
    const rlim_t bytes = rlim_t(limites.megas) << 20;
    const rlimit memoria{bytes, bytes};
    const rlim_t segundos = rlim_t(limites.milisegundos / 1000 + 1);
    const rlimit cpu{segundos, segundos + 1};
    const rlimit sinVolcado{0, 0};

    int salida[2] = {-1, -1}, error[2] = {-1, -1};
    int nulo = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (nulo < 0 || ::pipe2(salida, O_CLOEXEC) != 0 || ::pipe2(error, O_CLOEXEC) != 0) {
        for (int* fd : {&nulo, &salida[0], &salida[1], &error[0], &error[1]}) cerrar(*fd);
        return r;
    }
    // A larger pipe takes a large output in fewer turns of the two processes.
    ::fcntl(salida[0], F_SETPIPE_SZ, 1 << 20);
    const Reloj::time_point limite = Reloj::now() + std::chrono::milliseconds(limites.milisegundos);
    // vfork, not fork: a fork would mark every page of this process
    // copy-on-write, and each first write to one after it would fault.
    const pid_t pid = ::vfork();
    if (pid == 0) {
        ::dup2(nulo, 0);
        ::dup2(salida[1], 1);
        ::dup2(nulo, 2);
        ::setrlimit(RLIMIT_AS, &memoria);
        ::setrlimit(RLIMIT_CPU, &cpu);
        ::setrlimit(RLIMIT_CORE, &sinVolcado);
        ::execve(argv[0], argv.data(), envp.data());
        const int e = errno;
        [[maybe_unused]] const ssize_t n = ::write(error[1], &e, sizeof e);
        ::_exit(127);
    }
    cerrar(nulo);
    cerrar(salida[1]);
    cerrar(error[1]);
    if (pid < 0) {
        cerrar(salida[0]);
        cerrar(error[0]);
        return r;
    }
    // The error pipe closes at the exec; it carries errno when the exec failed.
    int e = 0;
    ssize_t n;
    while ((n = ::read(error[0], &e, sizeof e)) < 0 && errno == EINTR) {
    }
    cerrar(error[0]);
    if (n == sizeof e) {
        cerrar(salida[0]);
        esperar(pid, limite, false);
        return r;
    }
    const bool completa = leerHastaElFin(salida[0], limite, limites.salida, r.salida);
    cerrar(salida[0]);
    const int estado = esperar(pid, limite, !completa);
    r.fin = completa && estado >= 0 && WIFEXITED(estado) && WEXITSTATUS(estado) == 0 ? SalidaProceso::Bien : SalidaProceso::Fallo;
    if (r.fin != SalidaProceso::Bien) r.salida.clear();
    return r;
}
