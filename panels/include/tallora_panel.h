/* The calling interface of a calculator panel library, the one header every
 * panel library includes. The host loads the library from its own folder and
 * calls Init once with the native window handle of the container the panel
 * draws itself into (as a pointer-sized integer), and UnInit once at the end,
 * after which the panel has released everything it created.
 *
 * Init returns 1 when the panel is drawn in the container, or will be when
 * the container is first brought to the front; 0 when it cannot draw there
 * (no Qt application runs in the process, or the handle names no widget of
 * it). On 0 the host shows its grey note in the container instead, and still
 * calls UnInit at the end. A second Init replaces the first panel.
 * UnInit returns 1; it is safe after a failed Init and after the container
 * was deleted. */
#ifndef TALLORA_PANEL_H
#define TALLORA_PANEL_H

#include <stdint.h>

#if defined(_WIN32)
#define TALLORA_PANEL_EXPORT __declspec(dllexport)
#define TALLORA_PANEL_CALL __stdcall
#else
#define TALLORA_PANEL_EXPORT __attribute__((visibility("default")))
#define TALLORA_PANEL_CALL
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef int32_t(TALLORA_PANEL_CALL* TalloraPanelInitFn)(intptr_t hostWindow);
typedef int32_t(TALLORA_PANEL_CALL* TalloraPanelUnInitFn)(void);

#ifdef TALLORA_PANEL_LIBRARY
TALLORA_PANEL_EXPORT int32_t TALLORA_PANEL_CALL Init(intptr_t hostWindow);
TALLORA_PANEL_EXPORT int32_t TALLORA_PANEL_CALL UnInit(void);
#endif

#ifdef __cplusplus
}
#endif

#endif
