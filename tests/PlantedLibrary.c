/* Stands in for a library a program needs, planted in the folder it is started from: a program
   that loads it says so and ends at once. */
#include <unistd.h>

__attribute__((constructor)) static void announce(void) {
    static const char message[] = "planted library loaded\n";
    ssize_t written = write(STDERR_FILENO, message, sizeof message - 1);
    _exit(written > 0 ? 97 : 98);
}
