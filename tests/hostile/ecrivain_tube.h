// Test support: writes bytes to a named pipe as soon as a reader opens it,
// until told to stop. A load that would wait on the pipe then gets these
// bytes and ends, so a regression fails the test instead of hanging it.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

class EcrivainTube {
public:
    EcrivainTube(std::string chemin, std::string octets)
        : fil_([this, c = std::move(chemin), o = std::move(octets)] {
              while (!arret_) {
                  const int fd = ::open(c.c_str(), O_WRONLY | O_NONBLOCK);
                  if (fd >= 0) {
                      ::fcntl(fd, F_SETFL, 0);
                      [[maybe_unused]] auto n = ::write(fd, o.data(), o.size());
                      ::close(fd);
                      return;
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(5));
              }
          }) {}
    ~EcrivainTube() {
        arret_ = true;
        fil_.join();
    }

private:
    std::atomic<bool> arret_{false};
    std::thread fil_;
};
