/*
 * The address of a page service: the page the browser shows handed to a
 * service (a reader that fetches it and serves it as plain HTML over HTTP)
 * as a form field of the service's URL.
 */
#include "menu.h"

/* The service's own site: its URL up to the end of the host, and "/". */
static void SiteOf(char *url, int size, const char *serviceUrl)
{
    TextCopy(url, serviceUrl, size);
    int at = 0;
    for (int i = 0; url[i]; i++) {
        if (url[i] == ':' && url[i + 1] == '/' && url[i + 2] == '/') {
            at = i + 3;
            break;
        }
    }
    while (url[at] && url[at] != '/' && url[at] != '?' && url[at] != '#')
        at++;
    url[at] = '\0';
    TextAppend(url, "/", size);
}

void BuildPageUrl(char *url, int size, const MenuItem *service, const char *page)
{
    url[0] = '\0';
    if (service->url[0] == '\0')
        return;
    /* A reader given an empty field answers with an error page (FrogFind's
     * read.php does): without a page the service's own site opens. */
    if (!page || !page[0]) {
        SiteOf(url, size, service->url);
        return;
    }
    /* What does not fit is cut between whole characters and escapes. */
    TextCopy(url, service->url, size);
    int used = TextLength(url);
    EncodeFormField(url + used, size - used, page, service->queryEncoding);
}
