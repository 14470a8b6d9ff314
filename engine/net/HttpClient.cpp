#include "engine/net/HttpClient.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Settings.h"
#include "engine/net/CurlLibrary.h"

namespace engine {
namespace {

HttpError classify(CURLcode code) {
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            return HttpError::Timeout;
        case CURLE_COULDNT_CONNECT:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return HttpError::Connect;
        case CURLE_FILESIZE_EXCEEDED:
            return HttpError::TooLarge;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_SSL_SHUTDOWN_FAILED:
        case CURLE_USE_SSL_FAILED:
            return HttpError::Tls;
        default:
            return HttpError::Other;
    }
}

bool hasLineBreak(const std::string& s) {
    return s.find_first_of("\r\n") != std::string::npos;
}

}  // namespace

struct HttpClient::Impl {
    struct Transfer {
        const CurlLibrary* curl = nullptr;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        std::string received;
        size_t maxBody = 0;
        bool tooLarge = false;
        std::string caFile;
        bool caUnreadable = false;
        CertificateCheck certificateCheck;
        bool checkRefused = false;
        char errorText[CURL_ERROR_SIZE] = {};
        TaskCompletionSource<HttpResponse> done;

        ~Transfer() {
            if (easy) curl->easy_cleanup(easy);
            if (headers) curl->slist_free_all(headers);
        }
    };
    using Completion = std::pair<TaskCompletionSource<HttpResponse>, HttpResponse>;

    struct Waiting {
        std::unique_ptr<Transfer> transfer;
        HttpRequest request;
    };

    const CurlLibrary* curl = nullptr;  // loaded for the first request
    CURLM* multi = nullptr;
    std::map<CURL*, std::unique_ptr<Transfer>> running;
    std::vector<Completion> refused;  // failed before reaching the network, answered next frame
    std::vector<Waiting> waiting;     // made while libcurl was still loading, started once it is

    /// Opens the multi handle on the loaded library; "" once it is there.
    std::string ready() {
        if (multi) return "";
        curl = CurlLibrary::get();
        if (!curl) {
            static bool told = false;
            if (!std::exchange(told, true)) Log::error("HttpClient: " + CurlLibrary::loadError());
            return "libcurl cannot be loaded (" + CurlLibrary::loadError() + ")";
        }
        multi = curl->multi_init();
        return multi ? "" : "libcurl could not start";
    }
    ~Impl() {
        // Whoever still waits hears about it in the next frame rather than never.
        for (Waiting& w : waiting)
            finishLater(w.transfer->done,
                        HttpResponse::failure(HttpError::Other, "the HTTP client was closed"));
        for (auto& [easy, t] : running) {
            curl->multi_remove_handle(multi, easy);
            finishLater(t->done, HttpResponse::failure(HttpError::Other, "the HTTP client was closed"));
        }
        for (auto& [tcs, response] : refused) finishLater(tcs, std::move(response));
        running.clear();
        if (multi) curl->multi_cleanup(multi);
    }

    static void finishLater(TaskCompletionSource<HttpResponse> tcs, HttpResponse response) {
        MainThread::post(
            [tcs, response = std::move(response)]() mutable { tcs.setResult(std::move(response)); });
    }

    // A reply without a length, or lying about it, is cut off here at the bound.
    static size_t onData(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        if (t->received.size() + n > t->maxBody) {
            t->tooLarge = true;
            return 0;
        }
        t->received.append(data, n);
        return n;
    }

    // Runs in place of OpenSSL's own chain check: that check first, unchanged, and only a
    // certificate it accepted goes on to the request's check, which may still refuse it.
    static int verifyThenCheck(X509_STORE_CTX* store, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const int verified = X509_verify_cert(store);
        if (verified != 1) return verified;
        X509* leaf = X509_STORE_CTX_get0_cert(store);
        unsigned char* der = nullptr;
        const int length = leaf ? i2d_X509(leaf, &der) : -1;
        bool accepted = false;
        if (length > 0) {
            try {
                accepted = t->certificateCheck(
                    std::string_view(reinterpret_cast<const char*>(der), static_cast<size_t>(length)));
            } catch (...) {
                accepted = false;
            }
        }
        OPENSSL_free(der);
        if (accepted) return 1;
        t->checkRefused = true;
        X509_STORE_CTX_set_error(store, X509_V_ERR_APPLICATION_VERIFICATION);
        return 0;
    }

    // Adds the extra authority to this connection's trust store, on top of the system's, and
    // the request's certificate check after the standard verification.
    static CURLcode prepareTls(CURL*, void* sslContext, void* user) {
        auto* t = static_cast<Transfer*>(user);
        auto* context = static_cast<SSL_CTX*>(sslContext);
        if (!t->caFile.empty()) {
            X509_STORE* store = SSL_CTX_get_cert_store(context);
            if (X509_STORE_load_file(store, t->caFile.c_str()) != 1) {
                ERR_clear_error();
                t->caUnreadable = true;
                return CURLE_SSL_CACERT_BADFILE;
            }
        }
        if (t->certificateCheck) SSL_CTX_set_cert_verify_callback(context, &Impl::verifyThenCheck, t);
        return CURLE_OK;
    }

    std::optional<std::string> configure(Transfer& t, const HttpRequest& request) {
        CURL* e = t.easy;
        const auto setopt = curl->easy_setopt;
        if (auto problem = addressProblem(request); !problem.empty()) return problem;
        setopt(e, CURLOPT_URL, request.url.c_str());
        setopt(e, CURLOPT_PROTOCOLS_STR, request.allowPlainHttp ? "http,https" : "https");
        // A redirect is an answer like any other; the client never goes where it points.
        setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
        setopt(e, CURLOPT_NOSIGNAL, 1L);
        // A request leaves in more than one write; none may wait for the server's delayed
        // acknowledgement (libcurl's default, stated because a reply's time depends on it).
        setopt(e, CURLOPT_TCP_NODELAY, 1L);
        // Verification is never switched off; an extra authority is added, not substituted.
        setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        const long ms = std::max(1L, static_cast<long>(request.timeoutSeconds * 1000.0));
        setopt(e, CURLOPT_TIMEOUT_MS, ms);
        setopt(e, CURLOPT_CONNECTTIMEOUT_MS, ms);
        const long long bound = Settings::getInt(maxBodySetting, defaultMaxBodyBytes);
        t.maxBody = bound > 0 ? static_cast<size_t>(bound) : static_cast<size_t>(defaultMaxBodyBytes);
        setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.maxBody));
        setopt(e, CURLOPT_WRITEFUNCTION, &Impl::onData);
        setopt(e, CURLOPT_WRITEDATA, &t);
        setopt(e, CURLOPT_ERRORBUFFER, t.errorText);

        if (request.method == "GET") {
            setopt(e, CURLOPT_HTTPGET, 1L);
        } else {
            if (request.method == "POST") {
                setopt(e, CURLOPT_POST, 1L);
            } else {
                setopt(e, CURLOPT_CUSTOMREQUEST, request.method.c_str());
            }
            setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            setopt(e, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
        }

        // No "Expect: 100-continue" round trip for larger bodies.
        t.headers = curl->slist_append(t.headers, "Expect:");
        for (const auto& [name, value] : request.headers) {
            if (name.empty() || hasLineBreak(name) || hasLineBreak(value))
                return "a request header contains a line break";
            t.headers = curl->slist_append(t.headers, (name + ": " + value).c_str());
        }
        setopt(e, CURLOPT_HTTPHEADER, t.headers);

        t.caFile = Settings::getString(caFileSetting);
        t.certificateCheck = request.certificateCheck;
        if (!t.caFile.empty() || t.certificateCheck) {
            setopt(e, CURLOPT_SSL_CTX_FUNCTION, &Impl::prepareTls);
            setopt(e, CURLOPT_SSL_CTX_DATA, &t);
            // A connection or session trusted through the extra authority, or resumed without
            // the check seeing the certificate, is never handed to a later request.
            setopt(e, CURLOPT_CA_CACHE_TIMEOUT, 0L);
            setopt(e, CURLOPT_FRESH_CONNECT, 1L);
            setopt(e, CURLOPT_FORBID_REUSE, 1L);
            setopt(e, CURLOPT_SSL_SESSIONID_CACHE, 0L);
        }
        return std::nullopt;
    }

    Task<HttpResponse> start(HttpRequest request) {
        auto t = std::make_unique<Transfer>();
        auto task = t->done.task();
        // The main thread never waits for the library: it is loaded from the next frame on,
        // beside the main thread, and the request goes out in the first frame after that.
        if (!multi && !CurlLibrary::loadEnded()) {
            waiting.push_back({std::move(t), std::move(request)});
            return task;
        }
        begin(std::move(t), request);
        return task;
    }

    void begin(std::unique_ptr<Transfer> t, const HttpRequest& request) {
        if (std::string problem = ready(); !problem.empty()) {
            refused.emplace_back(t->done, HttpResponse::failure(HttpError::Other, problem));
            return;
        }
        t->curl = curl;
        t->easy = curl->easy_init();
        if (!t->easy) {
            refused.emplace_back(t->done, HttpResponse::failure(HttpError::Other, "libcurl could not start"));
            return;
        }
        if (auto problem = configure(*t, request)) {
            refused.emplace_back(t->done, HttpResponse::failure(HttpError::Other, *problem));
            return;
        }
        if (curl->multi_add_handle(multi, t->easy) != CURLM_OK) {
            refused.emplace_back(t->done,
                                 HttpResponse::failure(HttpError::Other, "libcurl refused the request"));
            return;
        }
        CURL* easy = t->easy;
        running.emplace(easy, std::move(t));
    }

    HttpResponse outcome(Transfer& t, CURLcode code) {
        if (code == CURLE_OK) {
            long status = 0;
            curl->easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
            return HttpResponse::reply(status, std::move(t.received));
        }
        if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            return HttpResponse::failure(HttpError::TooLarge,
                                         "the reply is larger than " + std::to_string(t.maxBody) + " bytes");
        }
        if (t.checkRefused) {
            return HttpResponse::failure(HttpError::Tls,
                                         "the server certificate was refused by the "
                                         "request's certificate check");
        }
        const HttpError kind = classify(code);
        if (t.caUnreadable) {
            Log::error(std::string("HttpClient: the CA file named by setting ") + caFileSetting +
                       " cannot be read");
            return HttpResponse::failure(
                kind, std::string("the CA file named by ") + caFileSetting + " cannot be read");
        }
        // Only TLS details are kept: the other texts name the server's address.
        std::string message = curl->easy_strerror(code);
        if (kind == HttpError::Tls && t.errorText[0]) message += std::string(": ") + t.errorText;
        return HttpResponse::failure(kind, std::move(message));
    }

    /// Called once a frame. Completing a request resumes its awaiter inline, which may destroy
    /// the client: the caller keeps this object alive, and nothing here is touched afterwards.
    void poll() {
        if (running.empty() && refused.empty() && waiting.empty()) return;
        if (!waiting.empty()) CurlLibrary::loadInBackground();
        if (!waiting.empty() && CurlLibrary::loadEnded()) {
            std::vector<Waiting> now = std::move(waiting);
            waiting.clear();
            for (Waiting& w : now) begin(std::move(w.transfer), w.request);
        }
        std::vector<Completion> finished = std::move(refused);
        refused.clear();
        if (!running.empty()) {
            int stillRunning = 0;
            curl->multi_perform(multi, &stillRunning);
            int left = 0;
            while (CURLMsg* msg = curl->multi_info_read(multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                auto it = running.find(msg->easy_handle);
                if (it == running.end()) continue;
                const CURLcode code = msg->data.result;
                curl->multi_remove_handle(multi, it->first);
                finished.emplace_back(it->second->done, outcome(*it->second, code));
                running.erase(it);
            }
        }
        for (auto& [tcs, response] : finished) tcs.setResult(std::move(response));
    }
};

HttpClient::HttpClient()
    : impl(std::make_shared<Impl>()), hook([weak = std::weak_ptr<Impl>(impl)] {
          if (auto alive = weak.lock()) alive->poll();
      }) {}

HttpClient::~HttpClient() = default;

Task<HttpResponse> HttpClient::send(HttpRequest request) {
    if (!hook.ensureInstalled()) {
        TaskCompletionSource<HttpResponse> now;
        now.setResult(HttpResponse::failure(HttpError::Other, "no engine is running to carry the request"));
        return now.task();
    }
    return impl->start(std::move(request));
}

size_t HttpClient::pending() const {
    return impl->running.size() + impl->refused.size() + impl->waiting.size();
}

}  // namespace engine
