/*
 * Runs one acceptor thread that hands each accepted socket to its own worker thread, which reads a
 * single request, records it, looks up a handler, answers and closes. Routes, recorded requests,
 * open sockets and the stop flag are shared between these threads and the test, all under one
 * mutex. Stopping sets the flag, then wakes the threads by three means: socket shutdown for
 * blocked reads, a condition variable for delays and a pipe for the acceptor's poll. The acceptor
 * is joined before the workers because it is what adds to their list.
 */
#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// readRequest tests this before appending a read of up to 4096 bytes, so its buffer can reach
// 65536 + 4096 = 69632 bytes before another read is refused.
constexpr size_t maxHeaderBytes = 64 * 1024;

// A status not listed still gets a well-formed line, for example "HTTP/1.1 204 Status".
const char* reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

}

// A self-signed certificate for 127.0.0.1, made afresh for each server.
class LoopbackHttpServer::Certificate {
public:
    Certificate()
    {
        EVP_PKEY* key = EVP_EC_gen("P-256");
        X509* certificate = X509_new();
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        // Validity starts an hour in the past and ends a day ahead, both in seconds relative to
        // now.
        X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 86400);
        X509_set_pubkey(certificate, key);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Issuer equal to subject, signed with the certificate's own key, is what makes it
        // self-signed.
        X509_set_issuer_name(certificate, name);
        X509_sign(certificate, key, EVP_sha256());
        context_ = SSL_CTX_new(TLS_server_method());
        if (!key || !context_ || SSL_CTX_use_certificate(context_, certificate) != 1
            || SSL_CTX_use_PrivateKey(context_, key) != 1)
            throw std::runtime_error("LoopbackHttpServer: cannot make a TLS certificate");
        // The context took its own references to both objects, so only the local ones are dropped
        // here.
        X509_free(certificate);
        EVP_PKEY_free(key);
    }
    ~Certificate() { SSL_CTX_free(context_); }
    Certificate(const Certificate&) = delete;
    Certificate& operator=(const Certificate&) = delete;
    SSL_CTX* context() const { return context_; }

private:
    SSL_CTX* context_ { nullptr };
};

// One accepted connection, plain or TLS.
class LoopbackHttpServer::Connection {
public:
    // A null certificate means plain HTTP. Otherwise the TLS handshake happens here, on the worker
    // thread, so a slow client does not hold up accepting. A failed handshake leaves usable()
    // false, and serve then skips the request.
    Connection(int socket, const Certificate* certificate)
        : socket_(socket)
    {
        if (!certificate)
            return;
        tls_ = SSL_new(certificate->context());
        SSL_set_fd(tls_, socket);
        if (SSL_accept(tls_) != 1) {
            SSL_free(tls_);
            tls_ = nullptr;
            failed_ = true;
        }
    }
    // Ends the TLS session but leaves the socket open: serve closes it afterwards through forget.
    ~Connection()
    {
        if (tls_) {
            SSL_shutdown(tls_);
            SSL_free(tls_);
        }
        ERR_clear_error();
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool usable() const { return !failed_; }
    // A result of zero or less means no more data, whether from a close or an error; readRequest
    // treats both alike.
    ssize_t read(char* buffer, size_t size)
    {
        if (tls_)
            return SSL_read(tls_, buffer, static_cast<int>(size));
        ssize_t count;
        do
            count = recv(socket_, buffer, size, 0);
        while (count < 0 && errno == EINTR);
        return count;
    }
    // Loops because one call may take only part of the bytes. False means the peer is gone or the
    // send failed; an empty string succeeds without a call.
    bool write(const std::string& bytes)
    {
        size_t sent = 0;
        while (sent < bytes.size()) {
            // MSG_NOSIGNAL turns a plain send to a closed peer into an error return instead of a
            // SIGPIPE, which would by default end the test process.
            ssize_t count = tls_ ? SSL_write(tls_, bytes.data() + sent, static_cast<int>(bytes.size() - sent))
                                 : send(socket_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (count < 0 && !tls_ && errno == EINTR)
                continue;
            if (count <= 0)
                return false;
            sent += static_cast<size_t>(count);
        }
        return true;
    }

private:
    int socket_;
    SSL* tls_ { nullptr };
    bool failed_ { false };
};

LoopbackHttpServer::Response LoopbackHttpServer::Response::ok(std::string body, std::string contentType)
{
    Response response;
    response.body = std::move(body);
    response.headers.emplace_back("Content-Type", std::move(contentType));
    return response;
}

LoopbackHttpServer::Response LoopbackHttpServer::Response::redirect(std::string location, int status)
{
    Response response;
    response.status = status;
    response.headers.emplace_back("Location", std::move(location));
    return response;
}

LoopbackHttpServer::Response LoopbackHttpServer::Response::withStatus(int code)
{
    Response response;
    response.status = code;
    return response;
}

LoopbackHttpServer::LoopbackHttpServer(Transport transport)
{
    if (transport == Transport::Https)
        certificate_ = std::make_shared<Certificate>();
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname below writes the chosen one back into
    // address.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || listen(listener_, 64) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0
        || pipe2(wakePipe_, O_CLOEXEC) != 0)
        throw std::runtime_error("LoopbackHttpServer: cannot listen on 127.0.0.1");
    port_ = ntohs(address.sin_port);
    // Started last, since the loop uses the listener and the pipe at once.
    acceptor_ = std::thread([this] { acceptLoop(); });
}

// The descriptors are closed only after stop has joined the acceptor, which polls them.
LoopbackHttpServer::~LoopbackHttpServer()
{
    stop();
    close(listener_);
    close(wakePipe_[0]);
    close(wakePipe_[1]);
}

std::string LoopbackHttpServer::url(const std::string& pathAndQuery) const
{
    return std::string(certificate_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + pathAndQuery;
}

void LoopbackHttpServer::route(const std::string& path, Response response)
{
    // A fixed response becomes a handler returning a fresh copy per request, so serve has one case
    // to deal with.
    route(path, [response = std::move(response)](const Request&) { return response; });
}

void LoopbackHttpServer::route(const std::string& path, Handler handler)
{
    std::lock_guard lock(mutex_);
    // Registering a path again replaces its handler, even while the server runs.
    routes_[path] = std::move(handler);
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

size_t LoopbackHttpServer::requestCount(const std::string& path) const
{
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(std::count_if(requests_.begin(), requests_.end(),
                                             [&](const Request& request) { return request.path == path; }));
}

void LoopbackHttpServer::stop()
{
    {
        std::lock_guard lock(mutex_);
        // Makes a repeated call harmless, such as the destructor's after an explicit stop.
        if (stopping_)
            return;
        stopping_ = true;
        // Wakes connections blocked in a read; those waiting on a delay wake on the signal.
        for (int connection : connections_)
            shutdown(connection, SHUT_RDWR);
    }
    // The lock is released by now: workers need mutex_ to finish, so joining them while holding it
    // would deadlock.
    stopped_.notify_all();
    // The byte is never read, so the pipe stays readable and the acceptor cannot miss it.
    char byte = 1;
    (void)!write(wakePipe_[1], &byte, 1);
    acceptor_.join();
    // No worker starts after the acceptor has ended, so the list is final.
    for (std::thread& worker : workers_)
        worker.join();
}

void LoopbackHttpServer::acceptLoop()
{
    for (;;) {
        pollfd fds[2] = { { listener_, POLLIN, 0 }, { wakePipe_[0], POLLIN, 0 } };
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        // Checked before the listener, so a stop wins over a connection that is ready at the same
        // moment.
        if (fds[1].revents)
            return;
        int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        std::lock_guard lock(mutex_);
        // stop sets the flag and shuts down the listed sockets under this same mutex. A socket
        // accepted too late for that pass is therefore closed here rather than left with a worker
        // nobody wakes.
        if (stopping_) {
            close(connection);
            return;
        }
        connections_.push_back(connection);
        // Finished workers stay in the list until stop joins them.
        workers_.emplace_back([this, connection] { serve(connection); });
    }
}

// Erasing and closing under one lock keeps stop from shutting down a descriptor number the system
// has already reused.
void LoopbackHttpServer::forget(int socket)
{
    std::lock_guard lock(mutex_);
    std::erase(connections_, socket);
    close(socket);
}

// True when the whole time passed, false when the server stopped. A delay of 45 is cut to 30. The
// predicate also catches a stop made before the wait began.
bool LoopbackHttpServer::waitUnlessStopped(double seconds)
{
    std::unique_lock lock(mutex_);
    auto bounded = std::chrono::duration<double>(std::min(seconds, maxDelay));
    return !stopped_.wait_for(lock, bounded, [this] { return stopping_; });
}

// Reads up to the blank line that ends the headers; a request body is neither awaited nor stored.
bool LoopbackHttpServer::readRequest(Connection& connection, Request& request)
{
    std::string received;
    size_t end;
    while ((end = received.find("\r\n\r\n")) == std::string::npos) {
        char buffer[4096];
        ssize_t count = connection.read(buffer, sizeof buffer);
        if (count <= 0 || received.size() > maxHeaderBytes)
            return false;
        received.append(buffer, static_cast<size_t>(count));
    }
    size_t lineEnd = received.find("\r\n");
    std::string line = received.substr(0, lineEnd);
    // For "GET /list.plist?x=1 HTTP/1.1" the spaces are at 3 and 19, so the target is the 15
    // characters from 4, split into path "/list.plist" and query "x=1".
    size_t space = line.find(' ');
    size_t secondSpace = line.find(' ', space + 1);
    if (space == std::string::npos || secondSpace == std::string::npos)
        return false;
    request.method = line.substr(0, space);
    std::string target = line.substr(space + 1, secondSpace - space - 1);
    size_t question = target.find('?');
    request.path = target.substr(0, question);
    request.query = question == std::string::npos ? "" : target.substr(question + 1);
    // The last header's line break sits at end, so stepping past it ends the loop; with no headers
    // the loop never runs.
    for (size_t at = lineEnd + 2; at < end;) {
        size_t next = received.find("\r\n", at);
        std::string header = received.substr(at, next - at);
        at = next + 2;
        size_t colon = header.find(':');
        if (colon == std::string::npos)
            continue;
        std::string name = header.substr(0, colon);
        for (char& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        size_t value = header.find_first_not_of(' ', colon + 1);
        // A repeated header keeps only its last value. Leading spaces are dropped, trailing ones
        // kept.
        request.headers[name] = value == std::string::npos ? "" : header.substr(value);
    }
    return true;
}

void LoopbackHttpServer::serve(int socket)
{
    {
        // The inner scope destroys the connection first, so the TLS closing message goes out
        // before the socket is shut down and closed.
        Connection connection(socket, certificate_.get());
        Request request;
        if (connection.usable() && readRequest(connection, request)) {
            Handler handler;
            {
                std::lock_guard lock(mutex_);
                // Recorded before the lookup, so unrouted and never-answered requests count too.
                requests_.push_back(request);
                if (auto found = routes_.find(request.path); found != routes_.end())
                    handler = found->second;
            }
            Response response = handler ? handler(request) : Response::withStatus(404);
            if (response.neverAnswer)
                waitUnlessStopped(maxDelay);
            else if (response.delay <= 0 || waitUnlessStopped(response.delay))
                answer(connection, response);
        }
    }
    shutdown(socket, SHUT_WR);
    forget(socket);
}

void LoopbackHttpServer::answer(Connection& connection, const Response& response)
{
    std::string head = "HTTP/1.1 " + std::to_string(response.status) + " " + reasonPhrase(response.status) + "\r\n";
    for (const auto& [name, value] : response.headers)
        head += name + ": " + value + "\r\n";
    // With streamBytes set, the body is ignored. Unless chunked, no length is sent either, and the
    // closing connection marks the end.
    bool streaming = response.streamBytes > 0;
    if (streaming && response.chunked)
        head += "Transfer-Encoding: chunked\r\n";
    else if (!streaming)
        head += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    if (!connection.write(head))
        return;
    if (!streaming) {
        connection.write(response.body);
        return;
    }
    const std::string filler(64 * 1024, 'x');
    // Sending 150000 bytes takes pieces of 65536, 65536 and 18928; when chunked, their size lines
    // are the hexadecimal 10000, 10000 and 49f0.
    for (size_t left = response.streamBytes; left > 0;) {
        size_t count = std::min(left, filler.size());
        std::string piece = filler.substr(0, count);
        if (response.chunked) {
            char size[32];
            std::snprintf(size, sizeof size, "%zx\r\n", count);
            piece = size + piece + "\r\n";
        }
        if (!connection.write(piece))
            return;
        left -= count;
    }
    // A chunk of size zero tells the client that the body is complete.
    if (response.chunked)
        connection.write("0\r\n\r\n");
}
