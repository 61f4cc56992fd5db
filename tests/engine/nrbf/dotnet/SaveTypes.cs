// The race save record exactly as the game's .NET side declares it: same class names,
// nesting, field names, field order and field types, so BinaryFormatter produces and
// accepts the same streams as sp::GameDataFile. Compiled into the library "SkidPatrol".
using System;

[Serializable]
public class GameData
{
    [Serializable]
    public class Chapters
    {
        public string chapterName;
        public int[] completeLevels = new int[3];
        public bool completed;
        public bool unlocked;

        public Chapters(string name, bool isUnlocked)
        {
            chapterName = name;
            unlocked = isUnlocked;
        }
    }

    public int balance = 500;
    public int gems = 50;
    public int maxBalance = 9999999;
    public long playerXp = 0;
    public int chaptersUnlocked = 1;
    public Chapters[] chapters = new Chapters[]
    {
        new Chapters("Chapter01", true), new Chapters("Chapter02", false),
        new Chapters("Chapter03", false), new Chapters("Chapter04", false),
    };
    public int unlockedCars = 1;
    public int selectedCar = 0;
    public int selectedChapter = 0;
    public CarData[] carData = new CarData[]
    {
        new CarData(0, 0, 0, "Car1", true, true, 15f, 90f, 2.5f),
        new CarData(1, 0, 500, "Car2", false, false, 16f, 70f, 2.3f),
        new CarData(2, 0, 1500, "Car3", false, false, 17f, 70f, 2.5f),
        new CarData(3, 0, 3000, "Car4", false, false, 17.8f, 90f, 3f),
        new CarData(4, 0, 7000, "Car5", false, false, 18f, 90f, 3f),
        new CarData(5, 0, 9000, "Car6", false, false, 18f, 80f, 3f),
        new CarData(6, 0, 11000, "Car7", false, false, 20f, 100f, 3f),
        new CarData(7, 0, 17000, "Car8", false, false, 24f, 120f, 3f),
        new CarData(8, 0, 19000, "Car9", false, false, 26f, 140f, 3.2f),
        new CarData(9, 0, 25000, "Car10", false, false, 25f, 160f, 3.5f),
    };
    public int[] bonnetStickers = new int[9];
    public int[] sideStickers = new int[6];
    public int[] rims = new int[] { 1, 0, 0, 0, 0, 0, 0, 0, 0 };
}

[Serializable]
public class CarData
{
    static readonly Random colorRandom = new Random();

    public int carID;
    public int color;
    public int price;
    public string carName;
    public bool unlocked;
    public bool bought;
    public int bonnetSticker = -1;
    public int sideSticker = -1;
    public int wheelRim = 0;
    public float carAccel;
    public float carSpeed;
    public float handelling;
    public float nos = 2f;
    public int SpeedUpgradeCount = 1;
    public int AccelUpgradeCount = 1;
    public int HandllingUpgradeCount = 1;
    public int speedTuningValue;
    public int accelTuningValue;
    public int handellingTunngValue;
    public int nosTuneValue;

    // The colour argument is not kept: a new car gets a random colour pair index 0..4.
    public CarData(int id, int colorIndex, int carPrice, string name, bool isUnlocked, bool isBought,
                   float accel, float speed, float handling)
    {
        carID = id;
        color = colorRandom.Next(0, 5);
        price = carPrice;
        carName = name;
        unlocked = isUnlocked;
        bought = isBought;
        carAccel = accel;
        carSpeed = speed;
        handelling = handling;
    }
}
