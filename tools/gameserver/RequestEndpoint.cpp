/*
 * Turns a path and a sealed body into a status and a reply: it checks size and route, opens and
 * parses the envelope, asks the route table, then seals the result. Each step fills in its part of
 * the outcome, so a refusal still carries what was known by then. Only the clock reading and the
 * table's answer run under the lock.
 */
#include "tools/gameserver/RequestEndpoint.h"

#include <exception>

namespace Quorrel::GameServer {
namespace {

// Keeps the route and plain texts gathered so far; the message goes out as plain text, not sealed.
RequestOutcome refusal(RequestOutcome outcome, int status, std::string message) {
    outcome.status = status;
    outcome.body = std::move(message);
    return outcome;
}

}  // namespace

RequestEndpoint::RequestEndpoint(RouteTable& table, Envelope envelope, Clock clock, std::size_t maxBodyBytes)
    : table(table), wire(std::move(envelope)), clock(std::move(clock)), maxBody(maxBodyBytes) {}

RequestOutcome RequestEndpoint::handle(std::string_view path, std::string_view body) {
    RequestOutcome outcome;
    if (body.size() > maxBody) return refusal(std::move(outcome), 413, "request body too large");
    if (path.empty() || path.front() != '/') return refusal(std::move(outcome), 404, "no such route");
    outcome.route = std::string(path.substr(1));
    if (!table.hasRoute(outcome.route)) return refusal(std::move(outcome), 404, "no such route");

    nlohmann::json request;
    try {
        outcome.plainRequest = wire.openText(body);
        // With exceptions turned off, broken JSON yields a discarded value, which is not an object
        // either, so the check below catches both cases.
        request = nlohmann::json::parse(outcome.plainRequest, nullptr, false);
        if (!request.is_object()) throw EnvelopeError("the content is not a JSON object");
    } catch (const EnvelopeError& e) {
        return refusal(std::move(outcome), 400, std::string("bad envelope: ") + e.what());
    }

    try {
        nlohmann::json result;
        {
            // The clock is read inside the lock, so requests get their times in the order in which
            // the table handles them. Sealing waits until the lock is released.
            std::lock_guard<std::mutex> hold(lock);
            result = table.answer(outcome.route, request, clock());
        }
        // A null answer is still a success and goes out as {"result":null} with status 200.
        outcome.plainReply = nlohmann::json{{"result", std::move(result)}}.dump();
        outcome.body = wire.seal(outcome.plainReply);
    } catch (const RequestError& e) {
        return refusal(std::move(outcome), 400, std::string("bad request: ") + e.what());
    } catch (const StateFullError& e) {
        return refusal(std::move(outcome), 503, std::string("server full: ") + e.what());
    } catch (const std::exception& e) {
        // Must stay the last handler: RequestError and StateFullError are std::exceptions too and
        // would otherwise end up here as 500.
        return refusal(std::move(outcome), 500, std::string("server error: ") + e.what());
    }
    return outcome;
}

}  // namespace Quorrel::GameServer
