/*
 * Prints a save summary into three texts and picks the arrow that tells how two values compare.
 * Null widgets are skipped, so a screen may lack some of them.
 */
#include "online/SaveLoadTexts.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "online/CloudSaveLogic.h"

namespace Quorrel {

void SaveLoadTexts::fill(const Vastrel::Data::Json& summary, engine::Text* time, engine::Text* lv,
                         engine::Text* coins) {
    const auto level = CloudSaveLogic::displayNumber(summary, CloudSaveLogic::SAVECLOUD_LV);
    const auto cash = CloudSaveLogic::displayNumber(summary, CloudSaveLogic::SAVECLOUD_COINS);
    if (time) time->setText(CloudSaveLogic::displayTime(summary));
    // Level 12 prints "Lv.12"; a missing level clears what an earlier fill left.
    if (lv) lv->setText(level ? "Lv." + std::to_string(*level) : "");
    if (coins) coins->setText(cash ? std::to_string(*cash) : "");
}

void SaveLoadTexts::arrows(std::optional<long long> incoming, std::optional<long long> replaced,
                           engine::Node* up, engine::Node* down) {
    const bool known = incoming && replaced;
    // Testing `known` first keeps an empty optional from being read. Incoming 12 against 10 shows
    // `up`; 10 against 10 shows neither.
    if (up) up->setActive(known && *incoming > *replaced);
    if (down) down->setActive(known && *incoming < *replaced);
}

}  // namespace Quorrel
