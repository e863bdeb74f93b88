// A real HTTP/1.1 server on 127.0.0.1 for tests, on an ephemeral port and its own threads.
//
//   LoopbackHttpServer server;
//   server.route("/list.plist", LoopbackHttpServer::Response::ok(body));
//   server.route("/slow", { .delay = 5.0 });                      // answers after 5 s (or at stop)
//   server.route("/hang", { .neverAnswer = true });              // holds the connection until stop
//   server.route("/big", { .streamBytes = 2 << 20 });            // 2 MiB, no Content-Length
//   server.route("/loop", LoopbackHttpServer::Response::redirect("/loop"));
//   server.route("/gone", LoopbackHttpServer::Response::withStatus(404));
//   server.route("/echo", [](const auto& request) { return Response::ok(request.query); });
//   NSURL::URLWithString(server.url("/list.plist?x=1"));
//   server.requestCount("/list.plist");  server.requests();      // what it was asked, in order
//
// LoopbackHttpServer(LoopbackHttpServer::Transport::Https) speaks TLS with a fresh self-signed
// certificate, which a client that checks certificates must refuse.
//
// Routes match the exact path (the query is split off and handed to handlers); any other path
// is answered 404. Every answer closes its connection. Delays are bounded (maxDelay) and every
// wait ends when the server stops; the destructor stops it and joins all its threads.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class LoopbackHttpServer {
public:
    struct Request {
        std::string method;
        std::string path;
        std::string query; // without the "?"
        std::map<std::string, std::string> headers; // names in lower case
    };

    struct Response {
        int status { 200 };
        std::vector<std::pair<std::string, std::string>> headers {};
        std::string body {};
        // Seconds to wait before answering; at most maxDelay.
        double delay { 0 };
        // Read the request, then answer nothing until the server stops (at most maxDelay).
        bool neverAnswer { false };
        // Instead of body: this many filler bytes with no Content-Length, chunked or (by default)
        // ended by closing the connection; stops early when the client hangs up.
        size_t streamBytes { 0 };
        bool chunked { false };

        static Response ok(std::string body, std::string contentType = "application/octet-stream");
        static Response redirect(std::string location, int status = 302);
        static Response withStatus(int code);
    };
    using Handler = std::function<Response(const Request&)>;

    static constexpr double maxDelay = 30.0;

    enum class Transport {
        Http,
        Https,
    };

    explicit LoopbackHttpServer(Transport transport = Transport::Http);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    uint16_t port() const { return port_; }
    // "http://127.0.0.1:PORT" (or https) followed by the path (and query).
    std::string url(const std::string& pathAndQuery) const;

    void route(const std::string& path, Response response);
    void route(const std::string& path, Handler handler);

    // Every request received so far, in arrival order.
    std::vector<Request> requests() const;
    size_t requestCount(const std::string& path) const;

    // Stops accepting, releases every waiting answer, closes every connection, joins the threads.
    void stop();

private:
    class Connection;
    class Certificate;

    void acceptLoop();
    void serve(int socket);
    bool waitUnlessStopped(double seconds);
    static bool readRequest(Connection& connection, Request& request);
    static void answer(Connection& connection, const Response& response);
    void forget(int socket);

    std::shared_ptr<Certificate> certificate_; // set for Https
    int listener_ { -1 };
    int wakePipe_[2] { -1, -1 };
    uint16_t port_ { 0 };

    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ { false };
    std::map<std::string, Handler> routes_;
    std::vector<Request> requests_;
    std::vector<int> connections_;
    std::vector<std::thread> workers_;
    std::thread acceptor_;
};
