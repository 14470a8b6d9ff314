/*
 * Simulates a store end to end: it builds a catalogue, runs purchases through a panel or a
 * scripted answer, and reports to one listener on later frames. `Initialize` loads the account and
 * fills the catalogue; a purchase then goes from `InitiatePurchase` through `answer` to
 * `complete`, which writes the receipt, saves and calls the listener. Restores, replays and
 * approved deferred purchases join at `complete` too. The account JSON holds owned products,
 * pending products and the transaction counter, and it must be loaded before it is touched.
 */
#include "sdk/store/StoreSimulation.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Node.h"
#include "sdk/system/SystemPanelHost.h"

namespace sdk {
namespace {

using nlohmann::json;

std::filesystem::path accountFile() {
    return engine::currentPlatform().dataFolder() / StoreSimulation::FileName;
}

int64_t nowMs() {
    return engine::currentPlatform().wallClockUtcMs();
}

// The setting may be a JSON object or a string holding one. Parsing runs with exceptions off, so
// bad text yields a discarded value, which is no object and gives "" like a missing product.
std::string catalogueSetting(const char* setting, const std::string& productId) {
    json entries = engine::Settings::get(setting);
    if (entries.is_string()) entries = json::parse(entries.get<std::string>(), nullptr, false);
    if (!entries.is_object()) return "";
    const auto it = entries.find(productId);
    return it != entries.end() && it->is_string() ? it->get<std::string>() : "";
}

// Unsupported leaves the member out altogether, so a reader can tell "not known" from false.
void setFlag(json& object, const char* member, Result value) {
    if (value != Result::Unsupported) object[member] = value == Result::True;
}

}  // namespace

std::shared_ptr<StoreSimulation> StoreSimulation::install() {
    auto simulation = std::make_shared<StoreSimulation>();
    setCurrent(simulation);
    return simulation;
}

StoreSimulation::StoreSimulation() = default;

StoreSimulation::~StoreSimulation() {
    // An open panel must not call back into a service that is gone.
    SystemPanelHost::close(panel);
}

void StoreSimulation::later(int frames, std::function<void()> work) {
    due.later(frames, std::move(work));
}

// "GP" and any unrecognised setting both end up as Google Play.
std::string StoreSimulation::storeName() const {
    const std::string store = engine::Settings::getString("store", "GP");
    if (store == "Apple") return StoreName::AppleAppStore;
    if (store == "Amazon") return StoreName::AmazonApps;
    return StoreName::GooglePlay;
}

// Rereads the file and replaces the account in memory, dropping changes not yet saved. A missing
// file quietly gives an empty account; bad JSON or a non-object is logged first.
void StoreSimulation::load() {
    const auto text = engine::Files::read(accountFile());
    account = text ? json::parse(*text, nullptr, false) : json::object();
    if (!account.is_object()) {
        engine::Log::error(std::string("StoreSimulation: unreadable ") + FileName +
                           ", starting an empty account");
        account = json::object();
    }
    // Indexing a missing member inserts null, which fails the type test and is replaced. An empty
    // account thus becomes empty "owned" and "pending" objects with "nextTransaction" at 1, and
    // later code can index them without checks.
    for (const char* part : {"owned", "pending"})
        if (!account[part].is_object()) account[part] = json::object();
    if (!account["nextTransaction"].is_number_integer()) account["nextTransaction"] = 1;
    loaded = true;
}

void StoreSimulation::save() const {
    engine::Files::writeAtomic(accountFile(), account.dump(2));
}

// With the counter at 1 this returns "sim-1" and leaves 2. The new count is only in memory, so the
// caller must `save` or the same id comes up again after the next `load`.
std::string StoreSimulation::nextTransactionId() {
    if (!loaded) load();
    const int64_t n = account["nextTransaction"].get<int64_t>();
    account["nextTransaction"] = n + 1;
    return "sim-" + std::to_string(n);
}

// Builds the receipt as JSON text whose "Payload" is itself JSON text. For Google Play the nesting
// goes on: the payload's "json" is text, and so is the "developerPayload" inside that, so each
// level needs its own parse.
std::string StoreSimulation::receiptFor(const ProductDefinition& definition,
                                        const std::string& transactionID) const {
    const std::string store = storeName();
    SubscriptionManager::Facts facts;
    if (const auto it = control.subscriptions.find(definition.id); it != control.subscriptions.end())
        facts = it->second;
    // Zero stands for "no date scripted" and becomes the current time, so two receipts for the
    // same purchase can differ.
    if (facts.purchaseDate == 0) facts.purchaseDate = nowMs();
    const bool subscription = definition.type == ProductType::Subscription;
    json purchase = {{"productId", definition.storeSpecificId}, {"purchaseTime", facts.purchaseDate}};
    if (subscription) {
        purchase["periodSeconds"] = facts.periodSeconds;
        purchase["autoRenewing"] = facts.autoRenewing;
        purchase["cancelled"] = facts.cancelled;
    }
    json payload;
    if (store == StoreName::GooglePlay) {
        purchase["orderId"] = transactionID;
        purchase["purchaseToken"] = transactionID;
        json developer = {{"is_updated", false}};
        // On Google Play other product kinds carry both flags as false, while on the remaining
        // stores they carry no flags at all.
        setFlag(developer, "is_free_trial", subscription ? facts.freeTrial : Result::False);
        setFlag(developer, "has_introductory_price_trial", subscription ? facts.introductory : Result::False);
        purchase["developerPayload"] = developer.dump();
        payload = {{"json", purchase.dump()}, {"signature", "simulated"}};
    } else {
        payload = purchase;
        if (subscription) {
            setFlag(payload, "is_free_trial", facts.freeTrial);
            setFlag(payload, "is_introductory_price_period", facts.introductory);
        }
    }
    return json{{"Store", store}, {"TransactionID", transactionID}, {"Payload", payload.dump()}}.dump();
}

// A product with no id for the running store, or an empty one, uses its generic id there.
std::vector<ProductDefinition> StoreSimulation::definitionsOf(const ConfigurationBuilder& builder) const {
    const std::string store = storeName();
    std::vector<ProductDefinition> definitions;
    for (const auto& entry : builder.products()) {
        const auto storeId = entry.storeIds.find(store);
        definitions.push_back(
            {entry.id,
             storeId != entry.storeIds.end() && !storeId->second.empty() ? storeId->second : entry.id,
             entry.type});
    }
    return definitions;
}

// Needs a loaded account. Clearing the vector invalidates pointers that `withID` returned earlier.
void StoreSimulation::buildCatalogue(const std::vector<ProductDefinition>& definitions) {
    catalogue.clear();
    for (const auto& definition : definitions) {
        Product p;
        p.definition = definition;
        const auto price = control.prices.find(definition.id);
        // A scripted price wins over the setting, even when it is an empty text.
        p.localizedPriceString = price != control.prices.end()
                                     ? price->second
                                     : catalogueSetting(StoreSimulation::PricesSetting, definition.id);
        p.localizedTitle = catalogueSetting(StoreSimulation::TitlesSetting, definition.id);
        p.availableToPurchase = !control.unavailable.contains(definition.id);
        // The account keeps the transaction id but not the receipt, so an owned product's receipt
        // is made anew here.
        if (const auto owned = account["owned"].find(definition.id); owned != account["owned"].end()) {
            p.transactionID = owned->value("transactionID", "");
            p.receipt = receiptFor(p.definition, p.transactionID);
        }
        catalogue.push_back(std::move(p));
    }
}

// The definitions are worked out now and copied into the delayed work, so the builder need not
// outlive the call. The listener is kept by pointer and must.
void StoreSimulation::Initialize(StoreListener& target, const ConfigurationBuilder& builder) {
    ++inits;
    listener = &target;
    auto definitions = definitionsOf(builder);
    registrations.push_back(definitions);
    later(1, [this, definitions] {
        if (control.initFails) {
            listener->OnInitializeFailed(control.initFailure, "the simulated store refused to start");
            return;
        }
        load();
        buildCatalogue(definitions);
        // The listener gets the controller before any purchase, so it can look products up when
        // `ProcessPurchase` arrives.
        listener->OnInitialized(*this, *this);
        // Purchases approved while the game was away reach it now, with no purchase waiting.
        const json pending = account["pending"];
        // Emptied and saved before delivery, so another `Initialize` does not hand the same
        // purchases over again. The loop walks the copy.
        account["pending"] = json::object();
        if (!pending.empty()) save();
        for (const auto& [id, entry] : pending.items()) {
            Product p = productOrStub(id);
            // The fallback argument is evaluated even when the entry has an id, so the counter
            // still moves: an entry with "sim-4" and a counter at 6 delivers "sim-4" and leaves 7.
            p.transactionID = entry.value("transactionID", nextTransactionId());
            complete(std::move(p));
        }
        for (const auto& id : control.replayAtInit) deliver(id);
    });
}

Product StoreSimulation::productOrStub(const std::string& productId) {
    if (Product* p = withID(productId)) return *p;
    Product stub;
    stub.definition.id = productId;
    stub.definition.storeSpecificId = productId;
    stub.availableToPurchase = false;
    return stub;
}

// The shared end of every successful delivery. A transaction id already set is kept, which lets a
// redelivery repeat the original; an empty one gets the next number.
void StoreSimulation::complete(Product product) {
    if (product.transactionID.empty()) product.transactionID = nextTransactionId();
    product.receipt = receiptFor(product.definition, product.transactionID);
    if (product.definition.type != ProductType::Consumable)
        account["owned"][product.definition.id] = {{"transactionID", product.transactionID},
                                                   {"purchaseTime", nowMs()}};
    // Saved for consumables too, because the counter may have moved, and before the listener runs,
    // so the file already shows the purchase by then.
    save();
    // `product` is a copy, so the catalogue entry has to be updated separately.
    if (Product* listed = withID(product.definition.id)) {
        listed->receipt = product.receipt;
        listed->transactionID = product.transactionID;
    }
    if (listener) listener->ProcessPurchase(PurchaseEventArgs{std::move(product)});
}

void StoreSimulation::answer(const std::string& productId, Answer answer) {
    // Cleared before the listener is called, so it may start the next purchase from inside its
    // callback.
    busy = false;
    Product product = productOrStub(productId);
    switch (answer) {
        case Answer::Buy:
            // The catalogue copy may still carry the id of an earlier purchase; clearing it makes
            // `complete` issue a new one.
            product.transactionID.clear();
            complete(std::move(product));
            return;
        case Answer::Cancel:
            if (listener) listener->OnPurchaseFailed(product, PurchaseFailureReason::UserCancelled);
            return;
        case Answer::Fail:
            if (listener) listener->OnPurchaseFailed(product, PurchaseFailureReason::PaymentDeclined);
            return;
        case Answer::Defer:
            if (!loaded) load();
            // Stays in the account until the next `Initialize` delivers it as approved. Entries
            // are keyed by product, so deferring the same product twice keeps the later one.
            account["pending"][productId] = {{"transactionID", nextTransactionId()}};
            save();
            if (deferredListener) deferredListener(product);
            return;
    }
}

// Records the request even when it is refused. One purchase runs at a time: `busy` is set here and
// cleared by `answer`, whichever way the player decides.
void StoreSimulation::InitiatePurchase(const std::string& productId) {
    purchases.push_back(productId);
    Product* product = withID(productId);
    if (!product || !product->availableToPurchase || busy) {
        // A running purchase is the reported reason even if the product is also unavailable. The
        // refusal bypasses `answer`, which would clear `busy` for the purchase still running.
        const auto reason =
            busy ? PurchaseFailureReason::ExistingPurchasePending : PurchaseFailureReason::ProductUnavailable;
        const Product stub = productOrStub(productId);
        later(1, [this, stub, reason] {
            if (listener) listener->OnPurchaseFailed(stub, reason);
        });
        return;
    }
    busy = true;
    if (control.nextPurchase) {
        // A scripted answer serves one purchase: it is copied and reset first, so the next
        // purchase opens the panel unless a new one is set.
        const ScriptedAnswer scripted = *control.nextPurchase;
        control.nextPurchase.reset();
        later(scripted.frames, [this, productId, scripted] { answer(productId, scripted.answer); });
        return;
    }
    // A restart destroys the panel unanswered: the purchase counts as cancelled.
    panel = SystemPanelHost::open("StorePanel", [this, productId] {
        later(1, [this, productId] { answer(productId, Answer::Cancel); });
    });
    // The person deciding reads what the store's catalogue calls the product, as on a phone.
    SystemPanelHost::setText(panel, "ProductId",
                             product->localizedTitle.empty() ? productId : product->localizedTitle);
    SystemPanelHost::setText(
        panel, "Price", product->localizedPriceString.empty() ? "(no price)" : product->localizedPriceString);
    const std::pair<const char*, Answer> buttons[] = {{"BuyBtn", Answer::Buy},
                                                      {"CancelBtn", Answer::Cancel},
                                                      {"FailBtn", Answer::Fail},
                                                      {"AskLaterBtn", Answer::Defer}};
    for (const auto& [button, answerOf] : buttons)
        SystemPanelHost::onClick(panel, button, [this, productId, choice = answerOf] {
            SystemPanelHost::close(panel);
            // `busy` stays set until this runs, so a purchase started between the click and the
            // answer is still refused.
            later(1, [this, productId, choice] { answer(productId, choice); });
        });
}

// Redelivery and the reported success are separate controls, so `done` can say false after
// products were delivered. It runs last, after the listener has received them.
void StoreSimulation::RestoreTransactions(std::function<void(bool)> done) {
    ++restores;
    later(1, [this, done = std::move(done)] {
        if (control.appleRestoreRedelivers) {
            if (!loaded) load();
            for (const auto& [id, entry] : account["owned"].items()) {
                Product p = productOrStub(id);
                // The stored id is passed on, so a restored product keeps its transaction number.
                p.transactionID = entry.value("transactionID", "");
                complete(std::move(p));
            }
        }
        done(control.appleRestoreSucceeds);
    });
}

void StoreSimulation::RegisterPurchaseDeferredListener(std::function<void(const Product&)> deferred) {
    deferredListener = std::move(deferred);
}

// No value tells other stores apart from an Apple store with an empty price list.
std::optional<std::map<std::string, std::string>> StoreSimulation::GetIntroductoryPriceDictionary() {
    if (storeName() != StoreName::AppleAppStore) return std::nullopt;
    return control.introductoryPrices;
}

// Changes the account without telling the listener; a catalogue already built shows no receipt
// until it is built again.
void StoreSimulation::own(const std::string& productId) {
    if (!loaded) load();
    account["owned"][productId] = {{"transactionID", nextTransactionId()}, {"purchaseTime", nowMs()}};
    save();
}

// Loads each time, so the answer reflects the file and not what is in memory.
bool StoreSimulation::owns(const std::string& productId) {
    load();
    return account["owned"].contains(productId);
}

// Ownership is looked up when the work runs, not at the call. An owned product repeats its stored
// transaction id; any other gets a new one from `complete`, and is then recorded as owned unless
// it is consumable.
void StoreSimulation::deliver(const std::string& productId) {
    later(1, [this, productId] {
        if (!loaded) load();
        Product p = productOrStub(productId);
        if (const auto owned = account["owned"].find(productId); owned != account["owned"].end())
            p.transactionID = owned->value("transactionID", "");
        else
            p.transactionID.clear();
        complete(std::move(p));
    });
}

}  // namespace sdk
