#pragma once
// A named pipe for a test, and a check that a reader given one does not wait on it for ever.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

// Makes a named pipe at the path; false when it cannot.
inline bool CrearTuberia(const std::string& ruta) {
    return ::mkfifo(ruta.c_str(), 0644) == 0;
}

inline bool EsTuberia(const std::string& ruta) {
    struct stat st;
    return ::lstat(ruta.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

// Runs `leer` here, given the pipe `tuberia` that nothing writes to. When it is still at it
// after three seconds (waiting on the pipe), the pipe's other end is opened and closed, which
// lets it go, so that the test ends. True when it did not wait.
inline bool NoEsperaLaTuberia(const std::string& tuberia, const std::function<void()>& leer) {
    std::atomic<bool> terminado{false}, soltado{false};
    std::thread rescate([&] {
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!terminado) {
            if (std::chrono::steady_clock::now() >= limite) {
                const int fd = ::open(tuberia.c_str(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    soltado = true;
                    ::close(fd);
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    try {
        leer();
    } catch (...) {
        terminado = true;
        rescate.join();
        throw;
    }
    terminado = true;
    rescate.join();
    return !soltado;
}
