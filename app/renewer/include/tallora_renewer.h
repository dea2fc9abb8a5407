/* The calling interface of the updater library (libRenewer.so, Renewer.dll).
 * The program loads it from its own folder and calls BeginUpdate once per run,
 * five seconds after start, with the address of the update manifest and mode 3.
 * BeginUpdate returns at once; the check runs in the background on the calling
 * (user-interface) thread's event loop. See "Update check" in README.md for the
 * manifest format and the modes. */
#ifndef TALLORA_RENEWER_H
#define TALLORA_RENEWER_H

#include <stdint.h>

#if defined(_WIN32)
#define TALLORA_RENEWER_EXPORT __declspec(dllexport)
#define TALLORA_RENEWER_CALL __stdcall
#else
#define TALLORA_RENEWER_EXPORT __attribute__((visibility("default")))
#define TALLORA_RENEWER_CALL
#endif

/* Mode 3: check the manifest and, when it offers a newer version, tell the user
 * and offer to open the download page. The only mode there is. */
#define TALLORA_RENEWER_MODE_CHECK_AND_TELL 3

#ifdef __cplusplus
extern "C" {
#endif

/* url: NUL-terminated UTF-8 (the address is plain ASCII). Returns 1 when a
 * check was started, 0 when the call was ignored (unknown mode, no address,
 * no GUI application, not on its thread). */
typedef int32_t(TALLORA_RENEWER_CALL* TalloraBeginUpdateFn)(const char* url, int32_t mode);

#ifdef TALLORA_RENEWER_LIBRARY
TALLORA_RENEWER_EXPORT int32_t TALLORA_RENEWER_CALL BeginUpdate(const char* url, int32_t mode);
#endif

#ifdef __cplusplus
}
#endif

#endif
