/*
 * Copies one row of shop data into public fields, reading the cells by column name in the
 * constructor. OfferLogic chooses its offers from Name, Type, Price and OfferCashLimit.
 */
#pragma once

#include <string>
#include <vector>

#include "foundation/tables/ElementBase.h"

namespace Quorrel {

/// One product of the shop: what it grants, its store ids, prices and price group.
class IapShopElement : public Vastrel::ElementBase {
  public:
    explicit IapShopElement(const std::vector<std::string>& elementData) {
        // A new column needs both a field and a read here; with the field alone, its default would
        // stay.
        Cells cells(elementData);
        Id = cells.Int("Id");
        Name = cells.Text("Name");
        Kind = cells.Text("Kind");
        Type = cells.Int("Type");
        CashNum = cells.Int("CashNum");
        HintNum = cells.Int("HintNum");
        ShuffleNum = cells.Int("ShuffleNum");
        GridNum = cells.Int("GridNum");
        UnlimitedLife = cells.Int("UnlimitedLife");
        More = cells.Int("More");
        ShowPrice = cells.Text("ShowPrice");
        Price = cells.Float("Price");
        Tag = cells.Text("Tag");
        NoAd = cells.Int("NoAd");
        Pic = cells.Text("Pic");
        OldPrice = cells.Float("OldPrice");
        OfferCashLimit = cells.Int("OfferCashLimit");
        Title = cells.Text("Title");
        Desc = cells.Text("Desc");
        ProductIdAppleStore = cells.Text("ProductIdAppleStore");
        ProductIdGooglePlay = cells.Text("ProductIdGooglePlay");
        ProductIdAmazon = cells.Text("ProductIdAmazon");
        ItemPriceGroup = cells.Int("ItemPriceGroup");
    }

    int Id = 0;
    std::string Name;
    std::string Kind;
    // OfferLogic takes 1 as a beginner offer, 2 as a sale offer and other values as no offer.
    int Type = 0;
    int CashNum = 0;
    int HintNum = 0;
    int ShuffleNum = 0;
    int GridNum = 0;
    int UnlimitedLife = 0;
    int More = 0;
    std::string ShowPrice;
    // OfferLogic compares this with the player's highest single purchase to pick the sale offer.
    float Price = 0;
    std::string Tag;
    int NoAd = 0;
    std::string Pic;
    float OldPrice = 0;
    // For a sale offer, -1 means no cash condition; otherwise the player's cash must be below it:
    // with 500, 499 qualifies and 500 does not.
    int OfferCashLimit = 0;
    std::string Title;
    std::string Desc;
    std::string ProductIdAppleStore;
    std::string ProductIdGooglePlay;
    std::string ProductIdAmazon;
    int ItemPriceGroup = 0;
};

}  // namespace Quorrel
