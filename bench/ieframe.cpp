/*
 * What the attach benchmarks share: the IE-like frame they open (a rebar
 * holding a "ComboBoxEx32", built while the frame is created and fitted to
 * its width, as the browser does), and the median they report.
 */
#include <algorithm>
#include "bench.h"
#include <commctrl.h>

static const int kRebarId = 1002;
static const int kHostId = 1001;

HWND BuildIeToolbar(HWND frame)
{
    HINSTANCE self = GetModuleHandleA(NULL);
    HWND rebar = CreateWindowExA(0, REBARCLASSNAMEA, "", WS_CHILD | WS_VISIBLE, 0, 0, 700, 30,
                                 frame, (HMENU)(INT_PTR)kRebarId, self, NULL);
    return CreateWindowExA(0, WC_COMBOBOXEXA, "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, 0, 0,
                           600, 200, rebar ? rebar : frame, (HMENU)(INT_PTR)kHostId, self,
                           NULL);
}

void FitIeToolbar(HWND frame, int width)
{
    /* The address band leaves room for the throbber. */
    HWND rebar = GetDlgItem(frame, kRebarId);
    HWND host = IeToolbarHost(frame);
    if (rebar)
        MoveWindow(rebar, 0, 0, width, 30, TRUE);
    if (host)
        MoveWindow(host, 0, 0, width > 100 ? width - 100 : width, 200, TRUE);
}

HWND IeToolbarHost(HWND frame)
{
    HWND rebar = GetDlgItem(frame, kRebarId);
    return rebar ? GetDlgItem(rebar, kHostId) : NULL;
}

HWND MakeIeFrame(void)
{
    return CreateWindowExA(0, "IEFrame", "Start - Microsoft Internet Explorer",
                           WS_OVERLAPPEDWINDOW, 0, 0, 800, 300, NULL, NULL,
                           GetModuleHandleA(NULL), NULL);
}

double MedianOf(double *values, int count)
{
    if (count <= 0)
        return 0.0;
    std::sort(values, values + count);
    return count % 2 ? values[count / 2] : (values[count / 2 - 1] + values[count / 2]) / 2.0;
}
