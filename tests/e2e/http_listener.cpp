/*
 * A tiny HTTP listener on 127.0.0.1 inside the test program: a real
 * browser's navigation reaches it as a request line, which the test reads.
 * It runs on the test's own thread, polled from the waits.
 */
#include "e2e.h"

namespace e2e {

// Every caller shares this one function-local static listener, so SetUp, Install, RequestsSoFar
// and WaitForRequest all see the same socket, port and request list.
HttpListener &Listener()
{
    static HttpListener listener;
    return listener;
}

size_t RequestsSoFar()
{
    // Polling first counts connections already waiting, so the returned count marks where a later
    // WaitForRequest starts looking.
    Listener().Poll();
    return Listener().Requests().size();
}

::testing::AssertionResult WaitForRequest(const std::string &pathAndQuery, size_t earlier)
{
    // The exact first line a browser sends, e.g. "GET /news?q=late+news&sort=date HTTP/1.1"; only
    // a line equal to it counts.
    std::string request = "GET " + pathAndQuery + " HTTP/1.1";
    bool arrived = tpt::PumpUntil(
        [&] {
            Listener().Poll();
            const std::vector<std::string> &lines = Listener().Requests();
            // Entries before index earlier are skipped, so a request made before the action cannot
            // satisfy the wait.
            for (size_t i = earlier; i < lines.size(); i++)
                if (lines[i] == request)
                    return true;
            return false;
        },
        kStartTimeoutMs);
    if (arrived)
        return ::testing::AssertionSuccess();
    // On a timeout the message lists every request line stored since earlier, or " nothing".
    std::string seen;
    for (size_t i = earlier; i < Listener().Requests().size(); i++)
        seen += "\n    " + Listener().Requests()[i];
    return ::testing::AssertionFailure()
           << "expected the request\n    " << request << "\nbut the server saw:"
           << (seen.empty() ? std::string(" nothing") : seen);
}

std::string PathOf(const std::string &url)
{
    return url.substr(url.find('/', 7));
}

bool HttpListener::Start()
{
    // A second Start keeps the open socket and its port.
    if (listener_ != INVALID_SOCKET)
        return true;
    WSADATA data;
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0) {
        ADD_FAILURE() << "WSAStartup failed";
        return false;
    }
    listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0; /* any free port */
    int size = sizeof address;
    u_long nonBlocking = 1;
    // Any failing step reports the Winsock error, and Stop closes the socket.
    if (listener_ == INVALID_SOCKET || bind(listener_, (sockaddr *)&address, size) != 0 ||
        listen(listener_, 16) != 0 || getsockname(listener_, (sockaddr *)&address, &size) != 0 ||
        ioctlsocket(listener_, FIONBIO, &nonBlocking) != 0) {
        ADD_FAILURE() << "cannot listen on 127.0.0.1 (error " << WSAGetLastError() << ")";
        Stop();
        return false;
    }
    // getsockname filled in the port the system picked; ntohs turns it into host order.
    port_ = ntohs(address.sin_port);
    return true;
}

void HttpListener::Stop()
{
    if (listener_ != INVALID_SOCKET)
        closesocket(listener_);
    // With INVALID_SOCKET stored, Poll returns at once and Start can open a new socket.
    listener_ = INVALID_SOCKET;
}

/* Reads the request head (at most 2 s), answers with a small page. */
static std::string Serve(SOCKET client)
{
    u_long blocking = 0;
    // The accepted socket can inherit non-blocking mode from the listener, so recv is switched
    // back to blocking.
    ioctlsocket(client, FIONBIO, &blocking);
    std::string head;
    DWORD start = GetTickCount();
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 16384 &&
           GetTickCount() - start < 2000) {
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(client, &readable);
        timeval wait = {0, 100000};
        // A timeout or error just loops again until the 2000 ms deadline or the end of the head.
        if (select(0, &readable, nullptr, nullptr, &wait) <= 0)
            continue;
        char chunk[2048];
        int got = recv(client, chunk, sizeof chunk, 0);
        // A closed connection or a failed recv keeps what has arrived.
        if (got <= 0)
            break;
        head.append(chunk, got);
    }
    static const char page[] = "<html><head><title>Tarnpoint results</title></head>"
                               "<body>Search received.</body></html>";
    std::string answer = "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                         std::to_string(sizeof page - 1) + "\r\nConnection: close\r\n\r\n" +
                         page;
    send(client, answer.data(), (int)answer.size(), 0);
    shutdown(client, SD_SEND);
    closesocket(client);
    // Without any "\r\n" the whole head is returned; with nothing received, an empty string.
    return head.substr(0, head.find("\r\n"));
}

void HttpListener::Poll()
{
    if (listener_ == INVALID_SOCKET)
        return;
    for (;;) {
        // The non-blocking listener returns INVALID_SOCKET when no connection waits, ending the
        // loop; pending connections are served one by one on the caller's thread.
        SOCKET client = accept(listener_, nullptr, nullptr);
        if (client == INVALID_SOCKET)
            return;
        std::string line = Serve(client);
        // Connections that sent no request line are not recorded.
        if (!line.empty())
            requests_.push_back(line);
    }
}

} // namespace e2e
