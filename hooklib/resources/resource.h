/*
 * Resource and control ids of tp32hook.dll, shared by its code and its
 * resource script.
 */
#ifndef TP_RESOURCE_H
#define TP_RESOURCE_H

/* The logo bitmaps; "TP_LOGO" is the default, others are chosen by name. */
#define TP_LOGO_NAME "TP_LOGO"

#endif
