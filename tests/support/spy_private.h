/* Shared between the pump and the spies: the message being dispatched. */
#ifndef TP_SPY_PRIVATE_H
#define TP_SPY_PRIVATE_H
#include <windows.h>
namespace tpt {
extern const MSG *spy_dispatching;
}
#endif
