/*
 * Checks an error's default domain and code, and that its two texts are looked up in the user info
 * dictionary.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "formats/QVError.h"

using namespace engine;
using namespace quenvale;

TEST(QVError, TextsComeFromTheUserInfoWhenTheyAreStrings)
{
    QVError* plain = QVError::create();
    EXPECT_EQ(plain->getDomain(), "QVErrorDomainDefault");
    EXPECT_EQ(plain->getCode(), 0);
    // Without user info there are no texts: null, not an empty String.
    EXPECT_EQ(plain->localizedDescription(), nullptr);
    EXPECT_EQ(plain->localizedFailureReason(), nullptr);

    Dictionary* userInfo = Dictionary::create();
    userInfo->setObject(String::create("Store closed"), "QVLocalizedDescriptionKey");
    // The value is present but is not a String, so the getter must give null instead of converting
    // 3 to text.
    userInfo->setObject(Integer::create(3), "QVLocalizedFailureReasonErrorKey");
    QVError* error = QVError::create("Store", 7, userInfo);
    EXPECT_EQ(error->getDomain(), "Store");
    EXPECT_EQ(error->getCode(), 7);
    EXPECT_EQ(error->localizedDescription()->getString(), "Store closed");
    EXPECT_EQ(error->localizedFailureReason(), nullptr);
    // There is no fixture here, so the test empties the pool itself, after the last use of the
    // errors.
    AutoreleasePool::getInstance()->drain();
}
