<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh">
<context>
    <name>NrvnConfigToolForm</name>
    <message>
        <source>Kairon Config Tool</source>
        <translation>Kairon 配置工具</translation>
    </message>
    <message>
        <source>Operation</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>Get
Binary Config</source>
        <translation>获取
二进制配置</translation>
    </message>
    <message>
        <source>Get
Robot Config</source>
        <translation>获取
机器人配置</translation>
    </message>
    <message>
        <source>Load from
File</source>
        <translation>从文件
加载</translation>
    </message>
    <message>
        <source>Save to
File</source>
        <translation>保存到
文件</translation>
    </message>
    <message>
        <source>Export
Config</source>
        <translation>导出
配置</translation>
    </message>
    <message>
        <source>Internal</source>
        <translation>内部</translation>
    </message>
    <message>
        <source>Update
Robot Config</source>
        <translation>更新
机器人配置</translation>
    </message>
    <message>
        <source>Show
All Config</source>
        <translation>显示
全部配置</translation>
    </message>
    <message>
        <source>Robot</source>
        <translation>机器人</translation>
    </message>
    <message>
        <source>Manufacture Id</source>
        <translation>制造商 ID</translation>
    </message>
    <message>
        <source>Manufacture Name</source>
        <translation>制造商名称</translation>
    </message>
    <message>
        <source>Model Id</source>
        <translation>型号 ID</translation>
    </message>
    <message>
        <source>Model Name</source>
        <translation>型号名称</translation>
    </message>
    <message>
        <source>Hardware Version</source>
        <translation>硬件版本</translation>
    </message>
    <message>
        <source>Kairon Core Pose</source>
        <translation>Kairon Core 姿态</translation>
    </message>
    <message>
        <source>Kairon Core Yaw (rad)</source>
        <translation>Kairon Core 偏航角 (rad)</translation>
    </message>
    <message>
        <source>Kairon Core Head Up</source>
        <translation>Kairon Core 朝上</translation>
    </message>
    <message>
        <source>Dimension</source>
        <translation>尺寸</translation>
    </message>
    <message>
        <source>Robot Diameter</source>
        <translation>机器人直径</translation>
    </message>
    <message>
        <source>Robot Wheel Span</source>
        <translation>机器人轮距</translation>
    </message>
    <message>
        <source>Installed Sensors</source>
        <translation>已安装传感器</translation>
    </message>
    <message>
        <source>Edit Sensor</source>
        <translation>编辑传感器</translation>
    </message>
    <message>
        <source>Id</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Installation Pose</source>
        <translation>安装姿态</translation>
    </message>
    <message>
        <source>X (m)</source>
        <translation>X (米)</translation>
    </message>
    <message>
        <source>Y (m)</source>
        <translation>Y (米)</translation>
    </message>
    <message>
        <source>Z (m)</source>
        <translation>Z (米)</translation>
    </message>
    <message>
        <source>Yaw (rad)</source>
        <translation>偏航角 (rad)</translation>
    </message>
    <message>
        <source>Pitch (rad)</source>
        <translation>俯仰角 (rad)</translation>
    </message>
    <message>
        <source>Max Distance (m)</source>
        <translation>最大距离 (米)</translation>
    </message>
    <message>
        <source>Min Distance (m)</source>
        <translation>最小距离 (米)</translation>
    </message>
    <message>
        <source>Enable Use Filter</source>
        <translation>启用过滤</translation>
    </message>
    <message>
        <source>Enable Morphology Filter</source>
        <translation>启用形态学过滤</translation>
    </message>
    <message>
        <source>Inversion</source>
        <translation>反转</translation>
    </message>
    <message>
        <source>Min Filter Height</source>
        <translation>最小过滤高度</translation>
    </message>
    <message>
        <source>Max Filter Height</source>
        <translation>最大过滤高度</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Lidar Reverse Installation</source>
        <translation>激光雷达倒装</translation>
    </message>
    <message>
        <source>Common</source>
        <translation>通用</translation>
    </message>
    <message>
        <source>Hibernate After (s)</source>
        <translation>休眠等待 (秒)</translation>
    </message>
    <message>
        <source>Filter Out Radius (m)</source>
        <translation>过滤半径 (米)</translation>
    </message>
    <message>
        <source>Aperture</source>
        <translation>视场范围</translation>
    </message>
    <message>
        <source>Edit Aperture Range</source>
        <translation>编辑视场范围</translation>
    </message>
    <message>
        <source>Aperture Range Start (unit: rad)</source>
        <translation>视场范围起点 (单位: rad)</translation>
    </message>
    <message>
        <source>Aperture Range Size (unit: rad)</source>
        <translation>视场范围大小 (单位: rad)</translation>
    </message>
    <message>
        <source>Motion Planning</source>
        <translation>运动规划</translation>
    </message>
    <message>
        <source>Driving Model</source>
        <translation>驱动模型</translation>
    </message>
    <message>
        <source>Side Margin</source>
        <translation>侧向余量</translation>
    </message>
    <message>
        <source>Angular Acceleration</source>
        <translation>角加速度</translation>
    </message>
    <message>
        <source>Robot Line Speed</source>
        <translation>机器人线速度</translation>
    </message>
    <message>
        <source>Robot Angular Speed</source>
        <translation>机器人角速度</translation>
    </message>
    <message>
        <source>Linear Acceleration</source>
        <translation>线加速度</translation>
    </message>
    <message>
        <source>Linear Deceleration</source>
        <translation>线减速度</translation>
    </message>
    <message>
        <source>Brake Deceleration</source>
        <translation>制动减速度</translation>
    </message>
    <message>
        <source>Auto Charging</source>
        <translation>自动充电</translation>
    </message>
    <message>
        <source>Has IR Tower</source>
        <translation>有红外充电座</translation>
    </message>
    <message>
        <source>Automatically Charging</source>
        <translation>自动回充</translation>
    </message>
    <message>
        <source>Battery Level To Go Home</source>
        <translation>回充电量</translation>
    </message>
    <message>
        <source>Battery Level To Resume</source>
        <translation>恢复工作电量</translation>
    </message>
    <message>
        <source>Docking</source>
        <translation>对接</translation>
    </message>
    <message>
        <source>Docking Supported</source>
        <translation>支持对接</translation>
    </message>
    <message>
        <source>Backward Docking</source>
        <translation>后退对接</translation>
    </message>
    <message>
        <source>Docking Method</source>
        <translation>对接方式</translation>
    </message>
    <message>
        <source>Landing Offset</source>
        <translation>停靠偏移</translation>
    </message>
    <message>
        <source>Dock Length</source>
        <translation>充电座长度</translation>
    </message>
    <message>
        <source>Dock Center Line Length</source>
        <translation>充电座中线长度</translation>
    </message>
    <message>
        <source>Dock Depth</source>
        <translation>充电座深度</translation>
    </message>
    <message>
        <source>Dock Inner Line Length</source>
        <translation>充电座内线长度</translation>
    </message>
    <message>
        <source>Dock Side Line Length</source>
        <translation>充电座侧线长度</translation>
    </message>
    <message>
        <source>Docking Move Speed</source>
        <translation>对接移动速度</translation>
    </message>
    <message>
        <source>IRTower Forward Speed Ratio</source>
        <translation>红外座前进速度比</translation>
    </message>
    <message>
        <source>IRTower Turn Speed Ratio</source>
        <translation>红外座转向速度比</translation>
    </message>
    <message>
        <source>Landing Backward Speed Ratio</source>
        <translation>停靠后退速度比</translation>
    </message>
    <message>
        <source>Hex: </source>
        <translation>十六进制：</translation>
    </message>
    <message>
        <source>0°</source>
        <translation>0°</translation>
    </message>
    <message>
        <source>0 cm</source>
        <translation>0 cm</translation>
    </message>
    <message>
        <source>0 s</source>
        <translation>0 s</translation>
    </message>
    <message>
        <source>0%</source>
        <translation>0%</translation>
    </message>
</context>
<context>
    <name>NrvnShowConfigForm</name>
    <message>
        <source>NrvnShowConfigForm</source>
        <translation>NrvnShowConfigForm</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Differential</source>
        <translation>差速</translation>
    </message>
    <message>
        <source>Holonomic</source>
        <translation>全向</translation>
    </message>
    <message>
        <source>Bumper</source>
        <translation>碰撞传感器</translation>
    </message>
    <message>
        <source>Cliff</source>
        <translation>悬崖传感器</translation>
    </message>
    <message>
        <source>Sonar</source>
        <translation>声呐</translation>
    </message>
    <message>
        <source>Depth Camera</source>
        <translation>深度相机</translation>
    </message>
    <message>
        <source>Wall Sensor</source>
        <translation>沿墙传感器</translation>
    </message>
    <message>
        <source>Magnetic Tape Detector</source>
        <translation>磁条检测器</translation>
    </message>
    <message>
        <source>IR Tower 2P</source>
        <translation>红外座 2P</translation>
    </message>
    <message>
        <source>Laser Pattern</source>
        <translation>激光图案</translation>
    </message>
    <message>
        <source>Kairon
Config Tool</source>
        <translation>Kairon
配置工具</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>failed to open .bin file</source>
        <translation>无法打开 .bin 文件</translation>
    </message>
    <message>
        <source>failed to save .bin file</source>
        <translation>无法保存 .bin 文件</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::ConfigFileFailure</name>
    <message>
        <source>failed to open file</source>
        <translation>无法打开文件</translation>
    </message>
    <message>
        <source>file content is empty</source>
        <translation>文件内容为空</translation>
    </message>
    <message>
        <source>failed to read file</source>
        <translation>无法读取文件</translation>
    </message>
    <message>
        <source>unknown exception</source>
        <translation>未知异常</translation>
    </message>
    <message>
        <source>The file is not valid JSON.</source>
        <translation>文件内容不是有效的 JSON。</translation>
    </message>
    <message>
        <source>The file could not be read.</source>
        <translation>无法读取该文件。</translation>
    </message>
    <message>
        <source>The file holds no robot configuration.</source>
        <translation>该文件不含机器人配置。</translation>
    </message>
    <message>
        <source>There is no such file.</source>
        <translation>该文件不存在。</translation>
    </message>
    <message>
        <source>This user may not read it.</source>
        <translation>当前用户无权读取该文件。</translation>
    </message>
    <message>
        <source>It is a folder or a device, not a file.</source>
        <translation>这是文件夹或设备，不是文件。</translation>
    </message>
    <message>
        <source>It is larger than a configuration file can be.</source>
        <translation>它超出了配置文件的大小上限。</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::NrvnConfigToolForm</name>
    <message>
        <source>&lt;default&gt;</source>
        <translation>&lt;默认&gt;</translation>
    </message>
    <message>
        <source>Failed to load config file</source>
        <translation>加载配置文件失败</translation>
    </message>
    <message>
        <source>The tool&apos;s built-in list of public items cannot be read; no item counts as public.</source>
        <translation>无法读取工具内置的公开项列表；所有项都不视为公开项。</translation>
    </message>
    <message>
        <source>Robot</source>
        <translation>机器人</translation>
    </message>
    <message>
        <source>Sensors</source>
        <translation>传感器</translation>
    </message>
    <message>
        <source>LIDAR</source>
        <translation>激光雷达</translation>
    </message>
    <message>
        <source>Motion Plan</source>
        <translation>运动规划</translation>
    </message>
    <message>
        <source>Feature</source>
        <translation>功能</translation>
    </message>
    <message>
        <source>Docking</source>
        <translation>对接</translation>
    </message>
    <message>
        <source>Id</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>X (m)</source>
        <translation>X (米)</translation>
    </message>
    <message>
        <source>Y (m)</source>
        <translation>Y (米)</translation>
    </message>
    <message>
        <source>Z (m)</source>
        <translation>Z (米)</translation>
    </message>
    <message>
        <source>Yaw (deg)</source>
        <translation>偏航角 (度)</translation>
    </message>
    <message>
        <source>Pitch (deg)</source>
        <translation>俯仰角 (度)</translation>
    </message>
    <message>
        <source>Max Distance (m)</source>
        <translation>最大距离 (米)</translation>
    </message>
    <message>
        <source>Min Distance (m)</source>
        <translation>最小距离 (米)</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>起点</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>大小</translation>
    </message>
    <message>
        <source>parsing from JSON</source>
        <translation>从 JSON 解析</translation>
    </message>
    <message>
        <source>sensor id %1 duplicated</source>
        <translation>传感器 ID %1 重复</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>failed to get robot data.</source>
        <translation>获取机器人数据失败。</translation>
    </message>
    <message>
        <source>check config</source>
        <translation>检查配置</translation>
    </message>
    <message>
        <source>failed to get robot config.</source>
        <translation>获取机器人配置失败。</translation>
    </message>
    <message>
        <source>failed to load config file</source>
        <translation>加载配置文件失败</translation>
    </message>
    <message>
        <source>failed to save config file</source>
        <translation>保存配置文件失败</translation>
    </message>
    <message>
        <source>failed to save C source file</source>
        <translation>保存 C 源文件失败</translation>
    </message>
    <message>
        <source>add Sensor</source>
        <translation>添加传感器</translation>
    </message>
    <message>
        <source>Sensor ID duplicated</source>
        <translation>传感器 ID 重复</translation>
    </message>
    <message>
        <source> cm</source>
        <translation> 厘米</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 秒</translation>
    </message>
    <message>
        <source>Hex: </source>
        <translation>十六进制：</translation>
    </message>
    <message>
        <source>Kairon Configuration (*.krconf)</source>
        <translation>Kairon 配置 (*.krconf)</translation>
    </message>
    <message>
        <source>Load File</source>
        <translation>加载文件</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>C Source File (*.c)</source>
        <translation>C 源文件 (*.c)</translation>
    </message>
    <message>
        <source>The configuration cannot be encoded for the robot.</source>
        <translation>无法为机器人编码该配置。</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>There may be some problem(s) in the following node(s) when parsing from JSON object:
%1.</source>
        <translation>从 JSON 对象解析时，以下节点可能有问题：
%1。</translation>
    </message>
    <message>
        <source>No robot is connected.</source>
        <translation>未连接机器人。</translation>
    </message>
    <message>
        <source>Connect a robot from the robot list first, then try again.</source>
        <translation>请先从机器人列表连接机器人，然后重试。</translation>
    </message>
    <message>
        <source>Get Robot Config</source>
        <translation>获取机器人配置</translation>
    </message>
    <message>
        <source>Update Robot Config</source>
        <translation>更新机器人配置</translation>
    </message>
    <message>
        <source>%1
Sensor ID: %2</source>
        <translation>%1
传感器 ID：%2</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::NrvnGetRobotConfigTaskWorker</name>
    <message>
        <source>Get Robot Config</source>
        <translation>获取机器人配置</translation>
    </message>
    <message>
        <source>Getting...</source>
        <translation>正在获取...</translation>
    </message>
    <message>
        <source>Robot disconnected.</source>
        <translation>机器人已断开连接。</translation>
    </message>
    <message>
        <source>Get robot config failure.</source>
        <translation>获取机器人配置失败。</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>canceled</source>
        <translation>已取消</translation>
    </message>
    <message>
        <source>disconnected</source>
        <translation>已断开连接</translation>
    </message>
    <message>
        <source>command not supported</source>
        <translation>不支持该命令</translation>
    </message>
    <message>
        <source>operation failed</source>
        <translation>操作失败</translation>
    </message>
    <message>
        <source>exception when performing</source>
        <translation>执行时出现异常</translation>
    </message>
    <message>
        <source>operation timeout</source>
        <translation>操作超时</translation>
    </message>
    <message>
        <source>The configuration robot %1 sent is not JSON.</source>
        <translation>机器人 %1 发送的配置不是 JSON 格式。</translation>
    </message>
    <message>
        <source>%1
Robot %2 was asked for its configuration.</source>
        <translation>%1
已向机器人 %2 请求其配置。</translation>
    </message>
</context>
</TS>
